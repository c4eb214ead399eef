// Tests of the mail view through the scene harness: the stationery of the
// kind, the message rows laid out by the kind's layout (empty rows close up),
// the name line, the creature picture of the bead and dream kinds, the help
// context, and the way back on A with nothing left allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "easy_chat_world.h"
#include "font_support.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "gfx/text_boxes.h"
#include "heap_support.h"
#include "item/mail.h"
#include "item/mail_data.h"
#include "item/player_pc.h"
#include "party_support.h"
#include "scene_harness.h"
#include "script/help_system.h"
#include "vnt/io_reg.h"

using namespace easy_chat_world;

namespace {

Mail sMail;
bool sMessageExists;
int sReturnedAtFrame;
int sFrame;
u32 sFreeBefore;
u32 sFreeAfter;

void CB2_Returned()
{
    if (sReturnedAtFrame < 0)
    {
        sReturnedAtFrame = sFrame;
        sFreeAfter = orvane_test::LargestFreeBlock();
    }
}

void CB1_CountFrames()
{
    sFrame++;
}

void CB2_Open()
{
    SetDefaultFontsPointer();   // as the game's start-up leaves it
    sFreeBefore = orvane_test::LargestFreeBlock();
    ReadMail(&sMail, CB2_Returned, sMessageExists);
}

class MailViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallMailView();
        party_world::InstallIcons();
        gPlayerPcMenuManager = {};
        ClearMailStruct(&sMail);
        sMail.itemId = ITEM_ORANGE_MAIL;
        sMail.species = kSpeciesA;
        SetName(sMail.playerName, "ABCDEFG");
        sMessageExists = TRUE;
    }

    std::vector<orvane_test::SceneFrame> Run(int frames, std::vector<u16> keys = {})
    {
        sReturnedAtFrame = -1;
        sFrame = 0;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_CountFrames;
        o.callback2 = CB2_Open;
        o.frames = frames;
        o.heldKeys = std::move(keys);
        return orvane_test::RunScene(o);
    }
};

// The first and last pixel row of every run of inked rows of a window.
std::vector<std::pair<int, int>> InkedRows(u8 windowId)
{
    std::vector<std::pair<int, int>> runs;
    const Window &w = gWindows[windowId];
    int width = w.window.width * 8, height = w.window.height * 8;
    for (int y = 0; y < height; y++)
    {
        bool ink = false;
        for (int x = 0; x < width && !ink; x++)
            ink = orvane_test::WindowPixel(windowId, x, y) != 0;
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

// The inked columns of window 0's first pixel row of a line, as the count of
// 6-pixel glyphs.
int InkedPixelsOnRow(u8 windowId, int y)
{
    int n = 0;
    for (int x = 0; x < gWindows[windowId].window.width * 8; x++)
        n += orvane_test::WindowPixel(windowId, x, y) != 0;
    return n;
}

const u16 kWordA = EC_WORD(2, 1);   // "G02A"
const u16 kE = 0xFFFF;

TEST_F(MailViewTest, TheMessageRowsCloseUpOverEmptyRows)
{
    struct Case
    {
        const char *what;
        std::vector<u16> words;
        std::vector<std::pair<int, int>> rows;   // message window: inked pixel rows
    };
    const Case cases[] = {
        {"nine empty words: only the name", {kE, kE, kE, kE, kE, kE, kE, kE, kE}, {}},
        {"three rows", {kWordA, kE, kE, kWordA, kE, kE, kWordA, kE, kE}, {{3, 10}, {19, 26}, {35, 42}}},
        {"an empty middle row", {kWordA, kE, kE, kE, kE, kE, kWordA, kE, kE}, {{3, 10}, {19, 26}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        memcpy(sMail.words, c.words.data(), sizeof(sMail.words));
        std::vector<orvane_test::SceneFrame> shown = Run(60);
        ASSERT_NE(sMailViewResources, nullptr);
        EXPECT_EQ(InkedRows(0), c.rows);
        // The name line: "FROM " and the seven letters.
        EXPECT_EQ(InkedRows(1), (std::vector<std::pair<int, int>>{{0, 7}}));
        EXPECT_EQ(InkedPixelsOnRow(1, 0), 6 * (4 + 7));
        EXPECT_EQ(sReturnedAtFrame, -1);
    }
}

TEST_F(MailViewTest, ALongLayoutIsCutToItsRowsAndWords)
{
    // Eight rows of three words would take 24 words: the mail has 9, so
    // rows 4-8 are empty; a row keeps within its 26 bytes.
    InstallLayouts(40);
    const u16 kLong = EC_WORD(15, 0);   // 20 letters, printed as 12
    for (u16 &w : sMail.words)
        w = kLong;
    Run(60);
    ASSERT_NE(sMailViewResources, nullptr);
    EXPECT_EQ(InkedRows(0), (std::vector<std::pair<int, int>>{{3, 10}, {19, 26}, {35, 42}}));
    for (int r = 0; r < 3; r++)
        EXPECT_EQ(StringLength(sMailViewResources->messageLinesBuffer[r]), MAIL_VIEW_ROW_SIZE - 1);
    EXPECT_EQ(InkedPixelsOnRow(0, 3), 6 * (12 + 12));   // 25 characters, one of them a space
}

TEST_F(MailViewTest, TheStationeryOfTheKindFillsTheScreen)
{
    struct Case
    {
        const char *what;
        u16 item;
        int kind;
        bool drawn;
    };
    const Case cases[] = {
        {"orange", ITEM_ORANGE_MAIL, 0, true},
        {"retro", ITEM_RETRO_MAIL, 11, true},
        {"wave, its tiles naming no place", ITEM_ORANGE_MAIL + 5, 5, false},
        {"an item that is no mail", ITEM_ORANGE_MAIL - 1, 0, true},
    };
    static u8 outside[64];
    sGfxHeaders[5].tiles = PcAddrOf(outside);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        sMail.itemId = c.item;
        sMail.words[0] = kWordA;
        std::vector<orvane_test::SceneFrame> shown = Run(60);
        ASSERT_GT(shown.size(), 50u);
        u32 expected = PcColorToPixel(c.drawn ? KindColour(c.kind) : RGB_BLACK);
        EXPECT_EQ(shown.back().Pixel(200, 150), expected);
        EXPECT_EQ(shown.back().Reg(REG_OFFSET_DISPCNT), 0x1740);
        ASSERT_NE(sMailViewResources, nullptr);
        // A non-mail item shows no message: the name line shows stationery.
        bool mail = c.item != ITEM_ORANGE_MAIL - 1;
        EXPECT_EQ(sMailViewResources->messageExists, mail);
        EXPECT_EQ(shown.back().Pixel(8 + 1, 17 * 8 + 1) == PcColorToPixel(KindColour(c.kind)), !mail);
    }
}

int IconsAt(s16 x)
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse && gSprites[i].x == x && gSprites[i].y == 128;
    return n;
}

TEST_F(MailViewTest, BeadAndDreamMailShowTheirCreature)
{
    struct Case
    {
        u16 item;
        u16 species;
        u8 icon;
        s16 x;
    };
    const Case cases[] = {
        {ITEM_ORANGE_MAIL + MAIL_KIND_BEAD, kSpeciesB, MAIL_ICON_BEAD, 96},
        {ITEM_ORANGE_MAIL + MAIL_KIND_DREAM, 411, MAIL_ICON_DREAM, 40},
        {ITEM_ORANGE_MAIL + MAIL_KIND_DREAM, 30005, MAIL_ICON_DREAM, 40},
        {ITEM_ORANGE_MAIL + MAIL_KIND_BEAD, 0, MAIL_ICON_NONE, 96},
        {ITEM_ORANGE_MAIL + MAIL_KIND_DREAM, 412, MAIL_ICON_NONE, 40},
        {ITEM_ORANGE_MAIL, kSpeciesB, MAIL_ICON_NONE, 96},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        sMail.itemId = c.item;
        sMail.species = c.species;
        Run(40);
        ASSERT_NE(sMailViewResources, nullptr);
        EXPECT_EQ(sMailViewResources->critterIconType, c.icon);
        EXPECT_EQ(IconsAt(c.x), c.icon != MAIL_ICON_NONE ? 1 : 0);
    }
}

TEST_F(MailViewTest, TheHelpContextFollowsThePc)
{
    for (bool notInRoom : {false, true})
    {
        SCOPED_TRACE(notInRoom);
        gPlayerPcMenuManager.notInRoom = notInRoom;
        Run(30);
        EXPECT_EQ(GetHelpContext(), notInRoom ? 30 : 34);
    }
}

TEST_F(MailViewTest, AReturnsToTheCallbackWithNothingAllocated)
{
    sMail.itemId = ITEM_ORANGE_MAIL + MAIL_KIND_BEAD;
    sMail.words[0] = kWordA;
    std::vector<u16> keys(50, 0);
    keys.push_back(A_BUTTON);
    std::vector<orvane_test::SceneFrame> shown = Run(120, keys);
    ASSERT_GT(sReturnedAtFrame, 50);
    EXPECT_EQ(sMailViewResources, nullptr);
    EXPECT_EQ(sFreeAfter, sFreeBefore);
    EXPECT_EQ(IconsAt(96), 0);
    // Faded to black on the way out.
    EXPECT_EQ(shown[sReturnedAtFrame - 1].Pixel(200, 150), PcColorToPixel(RGB_BLACK));
}

TEST_F(MailViewTest, WithoutRoomForItsRecordTheViewReturnsAtOnce)
{
    static void *hog;
    hog = nullptr;
    orvane_test::SceneOptions o;
    sReturnedAtFrame = -1;
    sFrame = 0;
    o.callback1 = CB1_CountFrames;
    o.callback2 = [] {
        hog = Alloc(orvane_test::LargestFreeBlock() - 64);
        CB2_Open();
    };
    o.frames = 3;
    orvane_test::RunScene(o);
    EXPECT_NE(hog, nullptr);
    EXPECT_EQ(sMailViewResources, nullptr);
    EXPECT_GE(sReturnedAtFrame, 0);
}

}   // namespace
