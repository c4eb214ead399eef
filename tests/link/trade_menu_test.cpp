// The trade menu against a scripted partner on the relay: the party, mail
// and ribbon exchange, the selection dialogue with the leader on either
// side, the summary return, delayed actions, the drawn screen, and partner
// blocks that name creatures outside the sender's party.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/string_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "pc_net.h"
#include "pc_render.h"
#include "pc_settings.h"
#include "field_call_trace.h"
#include "system/heap.h"
#include "system/main.h"
#include "temp_dir.h"
#include "vnt/io_reg.h"
#include "window_support.h"

// The messages' texts: game data, so they lie in an asset object.
PC_ASSET_DATA(u8, gTradeMenuTestTexts, 32 * TRADE_MENU_MESSAGE_COUNT);

namespace {

using orvane_test::LinkCmd;
using orvane_test::LinkPeer;
using orvane_test::TradeMenuPartner;
using orvane_test::TradeStatusBlock;

constexpr u16 kPartnerMailMark = 0x5A00;

// Pre-filling with EOS and copying at most size - 1 bytes means dest ends in EOS even when the
// text is too long. A size of 0 is not allowed, as size - 1 would wrap.
void SetGameText(u8 *dest, size_t size, const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    memset(dest, EOS, size);
    memcpy(dest, text.data(), text.size() < size ? text.size() : size - 1);
}

BgTemplate Layer(u8 bg, u8 charBase, u8 mapBase, u8 priority)
{
    BgTemplate t{};
    t.bg = bg;
    t.charBaseIndex = charBase;
    t.mapBaseIndex = mapBase;
    t.priority = priority;
    return t;
}

// The screen's game data: a cursor table that steps through the positions,
// two columns of three creatures per side, windows on layer 0 and texts
// whose lengths tell the messages apart.
void InstallTradeMenuAssets()
{
    sTradeMenuBgTemplates[0] = Layer(0, 2, 31, 0);
    sTradeMenuBgTemplates[1] = Layer(1, 0, 30, 1);
    sTradeMenuBgTemplates[2] = Layer(2, 0, 29, 2);
    sTradeMenuBgTemplates[3] = Layer(3, 0, 28, 3);
    // Running tile number shared by all the windows below. It must be advanced by every window, or
    // two windows would draw into the same tiles.
    u16 base = 0x40;
    // Gives a window the next free tiles and moves base past them. Window 0 takes 26 * 4 = 104
    // tiles from 0x40, so window 1 starts at 0xA8.
    auto window = [&](int id, u8 left, u8 top, u8 width, u8 height) {
        sTradeMenuWindowTemplates[id] = {0, left, top, width, height, 15, base};
        base = (u16)(base + width * height);
    };
    window(0, 2, 15, 26, 4);
    window(1, 19, 9, 10, 4);
    // Windows 2 to 7 are the player's creatures and 8 to 13 the partner's. Creature 3 of side 1
    // gets window 11 at column 15 + 7 = 22 and row 3 + 5 = 8.
    for (int side = 0; side < 2; side++)
        for (int i = 0; i < PARTY_SIZE; i++)
            window(2 + 6 * side + i, (u8)(15 * side + 7 * (i % 2)), (u8)(3 + 5 * (i / 2)), 8, 2);
    for (int side = 0; side < 2; side++)
    {
        window(14 + 2 * side, (u8)(2 + 15 * side), 3, 10, 2);
        window(15 + 2 * side, (u8)(2 + 15 * side), 6, 10, 8);
    }
    sTradeMenuWindowTemplates[TRADE_MENU_WINDOWS] = DUMMY_WIN_TEMPLATE;
    // Takes the tiles after the last menu window, so opening the yes/no box does not overwrite the
    // text of another one.
    sWindowTemplate_YesNo[0] = {0, 21, 9, 6, 4, 15, base};

    for (int pos = 0; pos < TRADE_MENU_POSITIONS; pos++)
    {
        // Steps for up, down, left and right. Two positions make a row, so vertical moves step by
        // two.
        const int steps[TRADE_MENU_DIRECTIONS] = {-2, 2, -1, 1};
        // Candidate k lies k + 1 steps away, wrapped into 0 to 12. The added 13 is for negative
        // remainders: from 0 to the left, -1 % 13 is -1 in C++, and -1 + 13 gives 12.
        for (int dir = 0; dir < TRADE_MENU_DIRECTIONS; dir++)
            for (int k = 0; k < TRADE_MENU_CANDIDATES; k++)
                sCursorMoveDestinations[pos][dir][k] = (u8)(((pos + steps[dir] * (k + 1)) % 13 + 13) % 13);
    }
    for (int side = 0; side < 2; side++)
    {
        // Sprites, levels and boxes are placed relative to each other. Creature 1 of side 0 has
        // its sprite at (8, 5), its level at (9, 7) and its box at (8, 6); the cursor and pixel
        // tests work from these tables.
        for (int i = 0; i < PARTY_SIZE; i++)
        {
            u8 x = (u8)(15 * side + 1 + 7 * (i % 2)), y = (u8)(5 + 5 * (i / 2));
            sTradeCritterSpriteCoords[side][i] = {x, y};
            sTradeCritterLevelCoords[side][i] = {(u8)(x + 1), (u8)(y + 2)};
            sTradeCritterBoxCoords[side][i] = {x, (u8)(y + 1)};
        }
        sSelectedCritterLevelGenderCoords[side] = {(u8)(5 + 15 * side), 12};
    }
    // Every tilemap gets its own tile number, so a tile read back from the layer buffer tells
    // which map it was copied from. The level test looks for 0x200 from this one.
    for (int i = 0; i < TRADE_MENU_CRITTER_BOX_ENTRIES; i++)
        gTradeMenuCritterBox_Tilemap[i] = 0x200;
    for (int i = 0; i < TRADE_MENU_TILEMAP_ENTRIES; i++)
        gTradeMenu_Tilemap[i] = 0x100;
    for (int i = 0; i < TRADE_MENU_BOX_TILEMAP_ENTRIES; i++)
    {
        sTradePartyBoxTilemap[i] = 0x300;
        sTradeMovesBoxTilemap[i] = 0x400;
    }
    for (int i = 0; i < 16; i++)
    {
        sSpritePalette_MenuText[i] = (u16)(0x0100 + i);
        sCursor_SpritePalette[i] = (u16)(0x0200 + i);
    }
    // The lengths matter: the pixel test counts six text pixels while CHOOSE is in the bottom row
    // and four while OKAY is. A changed text needs those numbers changed too.
    SetGameText(gTradeText_ChooseACritter, sizeof(gTradeText_ChooseACritter), "CHOOSE");
    SetGameText(gTradeText_Cancel, sizeof(gTradeText_Cancel), "CANCEL");
    SetGameText(gText_CancelTrade, sizeof(gText_CancelTrade), "CANCEL TRADE");
    SetGameText(gText_IsThisTradeOkay, sizeof(gText_IsThisTradeOkay), "OKAY");
    SetGameText(gTradeText_Summary, sizeof(gTradeText_Summary), "SUMMARY");
    SetGameText(gTradeText_Trade, sizeof(gTradeText_Trade), "TRADE");
    SetGameText(gTradeText_FourQuestionMarks, sizeof(gTradeText_FourQuestionMarks), "????");
    SetGameText(sText_HuskerJP, sizeof(sText_HuskerJP), "JPNAME");
    SetGameText(gSpeciesNames[SPECIES_HUSKER], sizeof(gSpeciesNames[0]), "HUSKER");
    // Message m is m + 1 letters M, so every message draws different pixels. Each has a 32-byte
    // slot, and sMessages holds the address of that slot.
    for (int m = 0; m < TRADE_MENU_MESSAGE_COUNT; m++)
    {
        std::string text(m + 1, 'M');
        SetGameText(gTradeMenuTestTexts + 32 * m, 32, text.c_str());
        sMessages[m] = PcAddrOf(gTradeMenuTestTexts + 32 * m);
    }
}

// The 20-byte blocks a list of blocks holds, as (word, parameter).
std::vector<std::pair<u16, u16>> StatusWords(const std::vector<std::vector<u8>> &blocks)
{
    // Picks out the status blocks by their size and skips the party, mail and ribbon blocks. Word
    // and parameter are read low byte first: bytes 0x34, 0x12 give 0x1234.
    std::vector<std::pair<u16, u16>> words;
    for (const std::vector<u8> &b : blocks)
        if (b.size() == TRADE_MENU_STATUS_BLOCK_SIZE)
            words.push_back({(u16)(b[0] | b[1] << 8), (u16)(b[2] | b[3] << 8)});
    return words;
}

// Runs the real menu code against a scripted partner. OpenMenu links up and carries the exchange
// through to the menu; after that a test presses keys with Frame, sends words with PeerSends and
// reads back what the game sent. Tests with several scenarios call TearDown and SetUp themselves
// between them, so both must work when run repeatedly and before any link exists.
class TradeMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        critter_world::Install();
        orvane_test::ResetDisplayEngine();
        orvane_test::InstallFrameAndMenuData();
        // The text sprites' font too.
        orvane_test::FillGlyphSheet(sFontNormalCopy1LatinGlyphs, sFontNormalCopy1LatinGlyphWidths, GLYPH_ADVANCE);
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        orvane_test::InstallLinkAssets();
        InstallTradeMenuAssets();
        gWirelessCommType = 0;
        // Clears the callbacks and the state counter left by an earlier scenario; Frame would
        // otherwise go on calling that scenario's callbacks.
        gMain = Main{};
        ResetTasks();
        ResetSpriteData();
        ResetLinkPlayers();
        gLinkType = 0x1122;
        sTradeMenu = nullptr;
        field_call_trace::gCalls.clear();
        // Set after the recorded calls are cleared, and taken out again in TearDown so that later
        // tests are not traced.
        gFieldCallTrace = field_call_trace::Record;
        sTradeAnim = nullptr;

        // Two living creatures, so that offering one leaves another in the party. Tests of the
        // refusals change this before they open the menu.
        gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 10, 0x100);
        gPlayerParty[1] = critter_world::MakeCritter(critter_world::kTarget, 20, 0x200);
        gPlayerPartyCount = 2;
        // The gift ribbons must start empty because received values go into empty slots alone.
        for (int i = 0; i < 11; i++)
            gSaveBlock1.giftRibbons[i] = 0;
        // A different first word per slot lets the mail comparison notice slots that were sent in
        // the wrong order.
        for (int i = 0; i < MAIL_COUNT; i++)
            gSaveBlock1.mail[i].words[0] = (u16)(0x1000 + i);
    }
    // The link is closed while the peer still exists. The partner goes before the peer because it
    // was built on a reference to it, and the network is shut down last.
    void TearDown() override
    {
        CloseLink();
        ClearLinkCallback();
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        gFieldCallTrace = nullptr;
        ResetTasks();
        partner_.reset();
        peer_.reset();
        PcNetShutdown();
    }

    // The partner's three creatures: the third of species 303 in another
    // language, named with the other language's name.
    void MakePartnerParty(TradeMenuPartner &partner)
    {
        Critter records[3] = {critter_world::MakeCritter(critter_world::kPlain, 7, 0x300),
                              critter_world::MakeCritter(critter_world::kTarget, 30, 0x400),
                              critter_world::MakeCritter(SPECIES_HUSKER, 12, 0x500)};
        u8 name[CRITTER_NAME_LENGTH + 1];
        SetGameText(name, sizeof(name), "JPNAME");
        // The nickname is set on the finished record, so the third creature differs from a plain
        // one just in its name and, on the next line, its language.
        SetCritterData(&records[2], CRITTER_FIELD_NICKNAME, name);
        critter_world::Set(&records[2], CRITTER_FIELD_LANGUAGE, 2);
        // Zeroes all six slots first. The three left empty make the game count three partner
        // creatures, which makes position 3 the first one outside the party.
        memset(partner.party.data(), 0, partner.party.size());
        memcpy(partner.party.data(), records, sizeof(records));
        // Entries count up and wrap at 256, so mail that arrives shifted or cut short fails the
        // comparison.
        for (size_t i = 0; i < partner.mail.size(); i++)
            partner.mail[i] = (u8)(kPartnerMailMark + i);
        // Chosen around the limit of 65: 64 is the largest value that is kept, 65 and 200 are
        // dropped. The 9 in slot 0 meets a ribbon the player already owns in the exchange test.
        const u8 ribbons[11] = {9, 7, 65, 64, 0, 200, 1, 2, 3, 4, 5};
        memset(partner.ribbons.data(), 0, partner.ribbons.size());
        memcpy(partner.ribbons.data(), ribbons, sizeof(ribbons));
    }

    // One frame: the keys are new this frame, the menu's callbacks and its
    // vertical blank run, the partner answers requests (and, as the leader,
    // makes them when the game waits for them).
    void Frame(u16 keys = 0)
    {
        // The game's part of the frame runs inside the peer's frame, in the order callback1,
        // callback2, vertical blank, then the buffered registers and tile copies. Screen checks
        // rely on that last step having been done.
        peer_->Frame([&] {
            // All three key fields are written every frame, so a press lasts for one frame and a
            // call without keys releases it.
            gMain.newKeys = keys;
            gMain.newAndRepeatedKeys = keys;
            gMain.heldKeys = keys;
            if (gMain.callback1 != nullptr)
                gMain.callback1();
            if (gMain.callback2 != nullptr)
                gMain.callback2();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            CopyBufferedValuesToGpuRegs();
            ProcessDma3Requests();
        });
        partner_->Answer();
        // As player 1 the game waits for the leader's requests, so the test has to make them. They
        // are sent at the menu states that wait for one, and just while the menu is being created.
        if (gameId_ == 1 && sTradeMenu != nullptr && gMain.callback2 == CB2_CreateTradeMenu)
        {
            u8 s = sTradeMenu->bufferPartyState;
            // Maps the waiting state to the block type to ask for: states 4, 8 and 12 each need a
            // party block (1), 16 the mail (3) and 20 the ribbons (4). 0xFF means nothing is to be
            // asked.
            u16 type = s == 4 || s == 8 || s == 12 ? 1 : s == 16 ? 3 : s == 20 ? 4 : 0xFF;
            // The game can stay in one state for several frames; comparing with requested_ makes
            // sure that a state is answered with a single request.
            if (type != 0xFF && s != requested_)
            {
                peer_->Queue({LINKCMD_SEND_BLOCK_REQ, type});
                requested_ = s;
            }
        }
    }
    // The condition is tested before each frame, so nothing runs if it already holds. At most
    // limit frames pass, and the last one is followed by a final test.
    bool RunUntil(const std::function<bool()> &done, int limit = 600)
    {
        for (int i = 0; i < limit; i++)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
            Frame();
    }

    // Links up with the game as player `gameId` and opens the menu.
    void OpenMenu(u8 gameId = 0)
    {
        // Must be known before any frame runs, because Frame decides from it whether the partner
        // acts as the leader.
        gameId_ = gameId;
        peer_ = std::make_unique<LinkPeer>();
        partner_ = std::make_unique<TradeMenuPartner>(*peer_);
        // The partner's data has to be ready before connecting. Tests that need other partner
        // records therefore do these steps by hand and change the records between this call and
        // Connect.
        MakePartnerParty(*partner_);
        ASSERT_TRUE(peer_->Connect(gameId));
        if (gameId == 1)
            peer_->Queue({LINKCMD_SEND_LINK_TYPE, 0x1122});   // the partner leads the player exchange
        // The player exchange has to be finished before the menu starts, since the menu uses the
        // link for its own blocks right away.
        ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
        SetMainCallback2(CB2_StartCreateTradeMenu);
        // The menu's creation steps through gMain.state, so it has to start from 0.
        gMain.state = 0;
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 900));
        ASSERT_NE(sTradeMenu, nullptr);
    }

    // The player offers the creature at the cursor: the action menu, down
    // to its second entry, A.
    void OfferAtCursor()
    {
        // The cursor must be on one of the player's own creatures; on a partner's creature A opens
        // the summary directly and the assertion below fails.
        Frame(A_BUTTON);
        ASSERT_EQ(sTradeMenu->callbackId, CB_SELECTED_CRITTER);
        Frame(DPAD_DOWN);
        Frame(A_BUTTON);
    }
    void PeerSends(u16 word, u16 param)
    {
        peer_->QueueBlock(TradeStatusBlock(word, param));
    }
    // Rebuilt from the recorded traffic on every call, in the order sent, so back() is the latest
    // status word.
    std::vector<std::pair<u16, u16>> GameStatusWords() const
    {
        return StatusWords(orvane_test::GameBlocks(*peer_));
    }
    // Looks through everything recorded from this peer and not just the latest block. A word sent
    // earlier in the same scenario still counts, so a check that it is absent has to come before
    // it is first sent.
    bool GameSent(u16 word) const
    {
        for (const auto &w : GameStatusWords())
            if (w.first == word)
                return true;
        return false;
    }
    // Window 0's pixels, to tell the printed messages apart.
    static std::vector<u8> MessageBox()
    {
        const u8 *tiles = static_cast<const u8 *>(PcPtrAt(GetWindowAttribute(0, WINDOW_TILE_DATA)));
        // Tile data takes 32 bytes a tile: 26 * 4 tiles make 3328 bytes. Without tile data the
        // result is empty.
        size_t size = (size_t)sTradeMenuWindowTemplates[0].width * sTradeMenuWindowTemplates[0].height * 32;
        return tiles != nullptr ? std::vector<u8>(tiles, tiles + size) : std::vector<u8>{};
    }
    // Yields the picture a message would give, for comparison with MessageBox() later. It prints
    // the message for real and then puts the old pixels back, so it can be called in the middle of
    // a dialogue; the menu must be open.
    static std::vector<u8> MessageShown(u8 id)
    {
        std::vector<u8> before = MessageBox();
        PrintTradeMessage(id);
        std::vector<u8> shown = MessageBox();
        memcpy(PcPtrAt(GetWindowAttribute(0, WINDOW_TILE_DATA)), before.data(), before.size());
        return shown;
    }

    orvane_test::TempDir work_;
    std::unique_ptr<LinkPeer> peer_;
    // Declared after peer_ so that it is also destroyed first if TearDown has not released it.
    std::unique_ptr<TradeMenuPartner> partner_;
    u8 gameId_ = 0;
    // The menu state for which the last request was made; 0xFF stands for none. SetUp leaves it
    // alone, so a test that opens the menu repeatedly as player 1 resets it, or the same states
    // would get no request the second time.
    u8 requested_ = 0xFF;
};

// --- The exchange ---

TEST_F(TradeMenuTest, BothPartiesMailAndRibbonsAreExchangedWhicheverSideLeads)
{
    for (u8 gameId : {0, 1})
    {
        SCOPED_TRACE(gameId);
        TearDown();
        SetUp();
        // An owned ribbon in slot 0, where the partner sends 9, shows that a filled slot is not
        // overwritten.
        gSaveBlock1.giftRibbons[0] = 5;
        u8 ownRibbons[11];
        // Copied before the exchange because receiving the partner's ribbons changes this array,
        // while the block sent must hold the old values.
        memcpy(ownRibbons, gSaveBlock1.giftRibbons, sizeof(ownRibbons));
        requested_ = 0xFF;
        OpenMenu(gameId);

        // Three party requests of 200 bytes, one of mail, one of ribbons,
        // all from the leader.
        EXPECT_EQ(partner_->answered[1], 3);
        EXPECT_EQ(partner_->answered[3], 1);
        EXPECT_EQ(partner_->answered[4], 1);
        std::vector<std::vector<u8>> sent = orvane_test::GameBlocks(*peer_);
        std::vector<std::vector<u8>> parties, mail, ribbons;
        // Sorts the blocks by length. Blocks of any other size also land in parties, which is why
        // the count below is a lower bound.
        for (const auto &b : sent)
            (b.size() == 200 ? parties : b.size() == 220 ? mail : b.size() == 40 ? ribbons : parties).push_back(b);
        ASSERT_GE(parties.size(), 3u);
        // Blocks from before the menu's exchange may stand first in the list, so the last three
        // are taken as the party.
        size_t first = parties.size() - 3;
        // One block of 200 bytes carries two records, so block i starts at record 2 * i and three
        // blocks cover all six slots.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(0, memcmp(parties[first + i].data(), &gPlayerParty[2 * i], 200)) << "records " << 2 * i;
        ASSERT_EQ(mail.size(), 1u);
        EXPECT_EQ(0, memcmp(mail[0].data(), gSaveBlock1.mail, 208));   // six slots and 4 bytes of the seventh
        ASSERT_EQ(ribbons.size(), 1u);
        EXPECT_EQ(0, memcmp(ribbons[0].data(), ownRibbons, 11));

        // The partner's records as sent (the nickname fix aside), 204 bytes of
        // its mail kept.
        EXPECT_EQ(0, memcmp(&gEnemyParty[0], partner_->party.data(), 2 * sizeof(Critter)));
        EXPECT_EQ(sTradeMenu->partyCounts[0], 2);
        EXPECT_EQ(sTradeMenu->partyCounts[1], 3);
        EXPECT_EQ(0, memcmp(gLinkPartnerMail, partner_->mail.data(), sizeof(gLinkPartnerMail)));
        static_assert(sizeof(gLinkPartnerMail) == 204);

        // Ribbons only into empty slots, and never a value of 65 or more.
        const u8 expected[11] = {5, 7, 0, 64, 0, 0, 1, 2, 3, 4, 5};
        // Slot by slot: the owned 5 wins over 9, the empty slot 1 takes 7, 65 and 200 leave their
        // slots at 0, and 64 is accepted as the largest allowed value.
        EXPECT_EQ(0, memcmp(gSaveBlock1.giftRibbons, expected, 11));
        EXPECT_EQ(sTradeMenu->giftRibbons[2], 65);   // received as sent

        // Species 303 of another language named with the other language's
        // name takes the species name.
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData3(&gEnemyParty[2], CRITTER_FIELD_NICKNAME, name);
        EXPECT_EQ(orvane_test::UpToEos(name, sizeof(name)), orvane_test::Text("HUSKER"));
        EXPECT_TRUE(IsReceivedCritterValid(&gEnemyParty[2]));
        EXPECT_EQ(gMain.callback1, CB1_UpdateLink);
    }
}

// The name is replaced when species, language and nickname all fit. The first case meets all three
// conditions and each later one breaks exactly one of them.
TEST_F(TradeMenuTest, TheSpeciesNameReplacesTheOtherLanguagesNameOnlyOutsideThatLanguage)
{
    const struct
    {
        u16 species;
        u8 language;
        const char *name;
        const char *kept;
    } cases[] = {
        {SPECIES_HUSKER, 2, "JPNAME", "HUSKER"},
        {SPECIES_HUSKER, LANGUAGE_JAPANESE, "JPNAME", "JPNAME"},
        {SPECIES_HUSKER, 2, "OTHER", "OTHER"},
        {critter_world::kPlain, 2, "JPNAME", "JPNAME"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.kept);
        TearDown();
        SetUp();
        peer_ = std::make_unique<LinkPeer>();
        partner_ = std::make_unique<TradeMenuPartner>(*peer_);
        MakePartnerParty(*partner_);
        Critter record = critter_world::MakeCritter(c.species, 12, 0x500);
        u8 name[CRITTER_NAME_LENGTH + 1];
        SetGameText(name, sizeof(name), c.name);
        SetCritterData(&record, CRITTER_FIELD_NICKNAME, name);
        critter_world::Set(&record, CRITTER_FIELD_LANGUAGE, c.language);
        // Overwrites the third partner record before the connection is made, because the exchange
        // sends whatever is stored at that time.
        memcpy(partner_->party.data() + 2 * sizeof(Critter), &record, sizeof(record));
        gameId_ = 0;
        ASSERT_TRUE(peer_->Connect(0));
        ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
        SetMainCallback2(CB2_StartCreateTradeMenu);
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 900));
        u8 got[CRITTER_NAME_LENGTH + 3];
        // The buffer has room beyond the name length for a font code, and the EOS fill gives the
        // comparison defined bytes to read.
        memset(got, EOS, sizeof(got));
        GetCritterData3(&gEnemyParty[2], CRITTER_FIELD_NICKNAME, got);
        const u8 *shown = got[0] == EXT_CTRL_CODE_BEGIN ? got + 2 : got;   // a Japanese name's font code
        std::vector<u8> want = orvane_test::Bytes({c.kept});
        // Compares as many bytes as the expected name has letters and ignores whatever follows
        // them.
        EXPECT_EQ(std::vector<u8>(shown, shown + want.size()), want);
    }
}

// --- The selection dialogue ---

TEST_F(TradeMenuTest, TheLeaderDecidesOnlyOnceBothHaveChosenAndTheTradeStarts)
{
    // The leader must reach the same point whether the partner's choice arrives before or after
    // its own, so both orders run through the same checks.
    for (bool partnerFirst : {true, false})
    {
        SCOPED_TRACE(partnerFirst);
        TearDown();
        SetUp();
        OpenMenu(0);
        if (partnerFirst)
        {
            PeerSends(TRADE_WORD_READY, 1);
            ASSERT_TRUE(RunUntil([] { return sTradeMenu->partnerSelectStatus == STATUS_READY; }, 30));
            // The partner counts from 0 within its own party, while the menu numbers its creatures
            // from 6: parameter 1 becomes position 7.
            EXPECT_EQ(sTradeMenu->partnerCursorPosition, 7);
            Frames(10);
            EXPECT_FALSE(GameSent(TRADE_WORD_SELECTED));   // the leader has not chosen
            OfferAtCursor();
        }
        else
        {
            OfferAtCursor();
            EXPECT_EQ(sTradeMenu->callbackId, CB_READY_WAIT);
            EXPECT_EQ(sTradeMenu->playerSelectStatus, STATUS_READY);
            Frames(20);
            EXPECT_FALSE(GameSent(TRADE_WORD_SELECTED));
            PeerSends(TRADE_WORD_READY, 1);
        }
        // Both sides' creatures are shown; then the question and, 121 frames
        // on, the yes/no box.
        ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_CONFIRM_TRADE_PROMPT; }, 300));
        EXPECT_TRUE(GameSent(TRADE_WORD_SELECTED));
        auto words = GameStatusWords();
        // The leader announces the decision with its own cursor position as the parameter, here
        // creature 0. It has to be the latest word, after any sent earlier.
        EXPECT_EQ(words.back(), (std::pair<u16, u16>{TRADE_WORD_SELECTED, 0}));
        EXPECT_EQ(sTradeMenu->selectedCritterIdx[0], 0);
        EXPECT_EQ(sTradeMenu->selectedCritterIdx[1], 7);
        // The leader waits for both answers: its own yes and the partner's CONFIRM together lead
        // to TRADE_WORD_START.
        Frame(A_BUTTON);   // yes
        PeerSends(TRADE_WORD_CONFIRM, 0);
        ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_START_LINK_TRADE; }, 120));
        EXPECT_TRUE(GameSent(TRADE_WORD_CONFIRM));
        EXPECT_TRUE(GameSent(TRADE_WORD_START));
        // The link closes with close type 32; the partner agrees.
        peer_->Queue({LINKCMD_READY_CLOSE_LINK, 32});
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_LinkTrade; }, 120));
        EXPECT_EQ(gSelectedTradeCritterPositions[0], 0);
        EXPECT_EQ(gSelectedTradeCritterPositions[1], 7);
        EXPECT_EQ(sTradeMenu, nullptr);
        EXPECT_EQ(gMain.callback1, nullptr);
        // The trade menu is entered again by this callback when the trade scene is over, so a
        // finished trade leads back into a new exchange.
        EXPECT_EQ(gMain.savedCallback, CB2_StartCreateTradeMenu);
        bool closeType32 = false;
        // Searches the raw commands, as closing the link is a single command and not a block that
        // GameStatusWords could show.
        for (const LinkCmd &cmd : peer_->GameFrames())
            closeType32 |= cmd[0] == LINKCMD_READY_CLOSE_LINK && cmd[1] == 32;
        EXPECT_TRUE(closeType32);
    }
}

TEST_F(TradeMenuTest, CancelsAndRefusalsReturnBothToTheMenu)
{
    // Four ways for a trade to fail. They differ in who ends it and at which step, but all must
    // arrive in the same cleared menu state.
    enum Road
    {
        PARTNER_CANCELS,     // leader ready, partner cancel
        LEADER_CANCELS,      // leader cancel, partner ready
        LEADER_SAYS_NO,      // no at the confirmation
        PARTNER_SAYS_NO,
    };
    const struct
    {
        Road road;
        u16 sent;      // what the leader sends
        u8 message;    // what it shows
    } cases[] = {
        {PARTNER_CANCELS, TRADE_WORD_FRIEND_WANTS, MSG_CANCELED},
        {LEADER_CANCELS, TRADE_WORD_CANCELED, MSG_FRIEND_WANTS_TO_TRADE},
        {LEADER_SAYS_NO, TRADE_WORD_CANCELED, MSG_CANCELED},
        {PARTNER_SAYS_NO, TRADE_WORD_CANCELED, MSG_CANCELED},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.road);
        TearDown();
        SetUp();
        OpenMenu(0);
        // Drawn in advance, while the menu is idle, so the later comparison is against a known
        // picture of the message.
        std::vector<u8> expected = MessageShown(c.message);
        if (c.road == LEADER_CANCELS)
        {
            PeerSends(TRADE_WORD_READY, 0);
            Frame(DPAD_LEFT);   // 0 -> 12
            ASSERT_EQ(sTradeMenu->cursorPosition, TRADE_MENU_CANCEL);
            Frame(A_BUTTON);
            ASSERT_EQ(sTradeMenu->callbackId, CB_CANCEL_TRADE_PROMPT);
            Frame(A_BUTTON);   // yes
        }
        else
        {
            OfferAtCursor();
            if (c.road == PARTNER_CANCELS)
                PeerSends(TRADE_WORD_CANCEL, 0);
            else
            {
                PeerSends(TRADE_WORD_READY, 2);
                ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_CONFIRM_TRADE_PROMPT; }, 300));
                if (c.road == LEADER_SAYS_NO)
                {
                    // The box opens on yes, so one step down selects no.
                    Frame(DPAD_DOWN);
                    Frame(A_BUTTON);
                    // The partner agrees here, which shows that the leader's refusal alone is
                    // enough to cancel.
                    PeerSends(TRADE_WORD_CONFIRM, 0);
                }
                else
                {
                    Frame(A_BUTTON);
                    PeerSends(TRADE_WORD_DECLINE, 0);
                }
            }
        }
        // The state changes before the word goes out: the send is queued with a delay, hence the
        // separate wait for GameSent on the next line.
        ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_HANDLE_TRADE_CANCELED; }, 300));
        EXPECT_TRUE(RunUntil([&] { return GameSent(c.sent); }, 30));   // the delayed send
        EXPECT_EQ(MessageBox(), expected);
        // All four fields must be back at STATUS_NONE. A leftover READY would make the next choice
        // of one side look like a choice of both.
        EXPECT_EQ(sTradeMenu->playerSelectStatus, STATUS_NONE);
        EXPECT_EQ(sTradeMenu->partnerSelectStatus, STATUS_NONE);
        EXPECT_EQ(sTradeMenu->playerConfirmStatus, STATUS_NONE);
        EXPECT_EQ(sTradeMenu->partnerConfirmStatus, STATUS_NONE);
        // A key press dismisses the message. The menu must then accept input again, with both
        // creature displays reset and the cursor visible.
        Frame(A_BUTTON);
        EXPECT_EQ(sTradeMenu->callbackId, CB_MAIN_MENU);
        EXPECT_EQ(sTradeMenu->drawSelectedCritterState[0], 0);
        EXPECT_EQ(sTradeMenu->drawSelectedCritterState[1], 0);
        EXPECT_FALSE(gSprites[sTradeMenu->cursorSpriteId].invisible);
    }
}

TEST_F(TradeMenuTest, BothCancellingLeavesTheScreenThroughCloseTypeTwelve)
{
    for (u8 gameId : {0, 1})
    {
        SCOPED_TRACE(gameId);
        TearDown();
        SetUp();
        // OpenMenu does not reset this, and the second pass plays the follower, whose states need
        // requests of their own.
        requested_ = 0xFF;
        OpenMenu(gameId);
        std::vector<u8> waiting = MessageShown(MSG_WAITING_FOR_FRIEND);
        // Left from creature 0 wraps to position 12, the cancel entry. The first A opens the
        // prompt and the second one answers yes.
        Frame(DPAD_LEFT);
        Frame(A_BUTTON);
        Frame(A_BUTTON);   // yes, cancel
        EXPECT_EQ(sTradeMenu->callbackId, CB_IDLE);
        if (gameId == 0)
        {
            PeerSends(TRADE_WORD_CANCEL, 0);
            // The leader leaves the idle state when the partner's cancel arrives. CB_IDLE is
            // excluded by name because the wait starts in that state.
            ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId >= CB_INIT_EXIT_CANCELED_TRADE &&
                                             sTradeMenu->callbackId != CB_IDLE; }, 60));
            EXPECT_TRUE(RunUntil([this] { return GameSent(TRADE_WORD_BOTH_CANCEL); }, 30));
        }
        else
        {
            // The follower reports its cancel and stays until the leader answers with BOTH_CANCEL;
            // it does not leave the menu by its own decision.
            ASSERT_TRUE(RunUntil([this] { return GameSent(TRADE_WORD_CANCEL); }, 40));
            PeerSends(TRADE_WORD_BOTH_CANCEL, 0);
            ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_INIT_EXIT_CANCELED_TRADE; }, 60));
        }
        EXPECT_EQ(MessageBox(), waiting);
        peer_->Queue({LINKCMD_READY_CLOSE_LINK, 12});
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_ReturnToFieldFromMultiplayer; }, 200));
        EXPECT_EQ(sTradeMenu, nullptr);
        EXPECT_EQ(gMain.callback1, nullptr);
        bool closeType12 = false;
        for (const LinkCmd &cmd : peer_->GameFrames())
            closeType12 |= cmd[0] == LINKCMD_READY_CLOSE_LINK && cmd[1] == 12;
        EXPECT_TRUE(closeType12);
        EXPECT_EQ(sTradeAnim, nullptr) << "no trade scene";
    }
}

// The roles are turned round: the game sends READY with its position, and the leader's SELECTED
// both gives the partner's choice and starts the display of the two creatures.
TEST_F(TradeMenuTest, TheFollowerReportsItsChoiceAndFollowsTheLeader)
{
    OpenMenu(1);
    Frame(DPAD_RIGHT);   // creature 1
    OfferAtCursor();
    ASSERT_TRUE(RunUntil([this] { return GameSent(TRADE_WORD_READY); }, 30));
    EXPECT_EQ(GameStatusWords().back(), (std::pair<u16, u16>{TRADE_WORD_READY, 1}));
    PeerSends(TRADE_WORD_SELECTED, 2);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_CONFIRM_TRADE_PROMPT; }, 300));
    // The parameter 2 counts within the leader's party, so the position is 6 + 2 = 8.
    EXPECT_EQ(sTradeMenu->partnerCursorPosition, 8);
    EXPECT_EQ(sTradeMenu->selectedCritterIdx[0], 1);
    EXPECT_EQ(sTradeMenu->selectedCritterIdx[1], 8);
    Frame(A_BUTTON);
    ASSERT_TRUE(RunUntil([this] { return GameSent(TRADE_WORD_CONFIRM); }, 30));
    // The follower does not start the trade after its own CONFIRM; it waits for this word from the
    // leader.
    PeerSends(TRADE_WORD_START, 0);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_START_LINK_TRADE; }, 120));
    peer_->Queue({LINKCMD_READY_CLOSE_LINK, 32});
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_LinkTrade; }, 120));
    EXPECT_EQ(gSelectedTradeCritterPositions[0], 1);
    EXPECT_EQ(gSelectedTradeCritterPositions[1], 8);
}

TEST_F(TradeMenuTest, TheOnlyLiveCreatureIsRefusedAndTheRefusalLeaves180FramesLater)
{
    // Creature 0 is now the last one able to fight. The offer itself is still accepted, and the
    // check at the confirmation is the one that refuses it.
    critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_HP, 0);   // fainted
    OpenMenu(0);
    std::vector<u8> onlyOne = MessageShown(MSG_ONLY_CRITTER2);
    OfferAtCursor();
    EXPECT_EQ(sTradeMenu->callbackId, CB_READY_WAIT);   // offered: another creature stays
    PeerSends(TRADE_WORD_READY, 0);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_CONFIRM_TRADE_PROMPT; }, 300));
    // Taken just before the answer, as the starting point for measuring the delay in recorded game
    // frames.
    size_t before = peer_->GameFrames().size();
    size_t blocksBefore = orvane_test::GameBlocks(*peer_).size();
    // Answers yes, but the check turns this into the refusal message and a queued DECLINE.
    Frame(A_BUTTON);
    Frames(4);
    EXPECT_EQ(MessageBox(), onlyOne);
    Frames(170);
    EXPECT_EQ(orvane_test::GameBlocks(*peer_).size(), blocksBefore);   // nothing yet
    ASSERT_TRUE(RunUntil([this] { return GameSent(TRADE_WORD_DECLINE); }, 40));
    std::vector<LinkCmd> frames = peer_->GameFrames();
    // Finds the first block header after the answer. The record holds one command a frame, so the
    // distance in entries is the delay in frames: 180, with up to 4 allowed for the way through
    // the link.
    size_t header = before;
    while (header < frames.size() && frames[header][0] != LINKCMD_INIT_BLOCK)
        header++;
    ASSERT_LT(header, frames.size());
    EXPECT_GE(header - before, 180u);
    EXPECT_LE(header - before, 184u);
}

TEST_F(TradeMenuTest, ACreatureThatCannotBeOfferedShowsWhyAndStaysInTheMenu)
{
    // Leaves a party of one by clearing the second record and lowering the count, before the menu
    // copies either.
    gPlayerParty[1] = gPlayerParty[0];
    ZeroCritterData(&gPlayerParty[1]);
    gPlayerPartyCount = 1;   // the only creature
    OpenMenu(0);
    std::vector<u8> onlyOne = MessageShown(MSG_ONLY_CRITTER2);
    OfferAtCursor();
    // Here the refusal comes at the offer, with no wait for the partner and no status set. In the
    // test with a fainted second creature it comes at the confirmation instead.
    EXPECT_EQ(sTradeMenu->callbackId, CB_HANDLE_TRADE_CANCELED);
    Frames(4);
    EXPECT_EQ(MessageBox(), onlyOne);
    EXPECT_EQ(sTradeMenu->playerSelectStatus, STATUS_NONE);
    Frame(A_BUTTON);
    EXPECT_EQ(sTradeMenu->callbackId, CB_MAIN_MENU);
}

// --- Hostile partners ---

TEST_F(TradeMenuTest, APositionOutsideTheSendersPartyClosesTheLink)
{
    // With three creatures the valid positions are 0 to 2, so 3 is the first value outside. 250
    // and 0xFFFF also lie far beyond the six slots, where using them as an index would leave the
    // arrays.
    const struct
    {
        u8 gameId;
        u16 word, position;
    } cases[] = {
        {0, TRADE_WORD_READY, 3},        // the partner has three creatures
        {0, TRADE_WORD_READY, 0xFFFF},
        {1, TRADE_WORD_SELECTED, 3},
        {1, TRADE_WORD_SELECTED, 250},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.word << " " << c.position);
        TearDown();
        SetUp();
        requested_ = 0xFF;
        OpenMenu(c.gameId);
        // A follower expects SELECTED after it has reported its own choice. The extra frames let
        // that report go out first, so that the position is what gets refused and not the timing.
        if (c.gameId == 1)
        {
            OfferAtCursor();
            Frames(8);
        }
        // A copy of the received party, to show that the refused block changed nothing in it.
        Critter enemy[PARTY_SIZE];
        memcpy(enemy, gEnemyParty, sizeof(enemy));
        testing::internal::CaptureStderr();
        PeerSends(c.word, c.position);
        bool refused = RunUntil([] { return HasLinkErrorOccurred() != 0; }, 30);
        // Fetched before the assertion, because a failing ASSERT returns at once and would leave
        // stderr captured for the tests that follow.
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(refused);
        EXPECT_NE(err.find("trade block"), std::string::npos) << err;
        // One line break means that the refusal is reported once and not again on each following
        // frame.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(HasLinkErrorOccurred());
        EXPECT_EQ(sTradeMenu->partnerSelectStatus, STATUS_NONE);
        EXPECT_EQ(sTradeMenu->drawSelectedCritterState[0], 0);
        EXPECT_EQ(sTradeMenu->drawSelectedCritterState[1], 0);
        EXPECT_EQ(0, memcmp(enemy, gEnemyParty, sizeof(enemy)));
        EXPECT_EQ(sTradeAnim, nullptr) << "no trade scene";
    }
}

// Neither side has chosen, so there are no two positions to trade. The word itself is valid and is
// refused because of when it comes.
TEST_F(TradeMenuTest, AStartBeforeBothChoseIsRefused)
{
    OpenMenu(1);
    testing::internal::CaptureStderr();
    PeerSends(TRADE_WORD_START, 0);
    bool refused = RunUntil([] { return HasLinkErrorOccurred() != 0; }, 30);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(refused);
    EXPECT_NE(err.find("trade block"), std::string::npos) << err;
    EXPECT_EQ(sTradeAnim, nullptr) << "no trade scene";
}

// --- The summary screen and back ---

TEST_F(TradeMenuTest, TheSummaryReturnKeepsTheCursorOnTheCreatureLastViewed)
{
    // The viewed index counts within one party, and the side comes from where the summary was
    // opened. Opened at 7 and left on creature 2, the cursor returns to 6 + 2 = 8.
    const struct
    {
        u8 cursor;      // where the summary was opened
        u8 viewed;      // the creature last viewed there
        u8 expected;
    } cases[] = {
        {1, 0, 0},
        {7, 2, 8},
        {6, 0, 6},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.cursor);
        TearDown();
        SetUp();
        OpenMenu(0);
        // Block requests made so far. The same count after the return shows that the menu was
        // rebuilt from the data already held.
        size_t requests = 0;
        for (const LinkCmd &cmd : peer_->GameFrames())
            requests += cmd[0] == LINKCMD_SEND_BLOCK_REQ;
        Critter enemy[PARTY_SIZE];
        memcpy(enemy, gEnemyParty, sizeof(enemy));
        // Right steps over the empty slots 2 to 5, so the way from 0 is 1, 6, 7 and the loop ends
        // for each cursor in the table.
        while (sTradeMenu->cursorPosition != c.cursor)
            Frame(DPAD_RIGHT);
        // An own creature opens the action menu first, whose first entry is the summary. For a
        // partner's creature A leads there directly.
        if (c.cursor < PARTY_SIZE)
        {
            Frame(A_BUTTON);
            Frame(A_BUTTON);   // the summary entry
        }
        else
        {
            Frame(A_BUTTON);
        }
        ASSERT_EQ(sTradeMenu->callbackId, CB_SHOW_CRITTER_SUMMARY);
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 != CB2_TradeMenu; }, 60));
        // The summary shows; link blocks are still read meanwhile.
        EXPECT_EQ(gMain.callback1, CB1_UpdateLink);
        // The partner chooses while the menu is not on screen. The word must be read now and still
        // be known after the return.
        PeerSends(TRADE_WORD_READY, 1);
        // Just the link callback runs here; Frame would also run callback2 and with it the summary
        // screen.
        for (int i = 0; i < 12; i++)
            peer_->Frame([] { CB1_UpdateLink(); });
        EXPECT_EQ(sTradeMenu->partnerSelectStatus, STATUS_READY);
        // The summary closes.
        sLastViewedCritterIndex = c.viewed;
        // Stands in for the end of the summary: the viewed index is already set, and the menu's
        // return callback starts from state 0.
        SetMainCallback2(CB2_ReturnToTradeMenuFromSummary);
        gMain.state = 0;
        ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 120));
        EXPECT_EQ(sTradeMenu->cursorPosition, c.expected);
        u8 side = c.expected / PARTY_SIZE, index = c.expected % PARTY_SIZE;
        const Sprite &cursor = gSprites[sTradeMenu->cursorSpriteId];
        // Tile columns become pixels with an offset of 32. Position 8 lies at tile (16, 10), so
        // the cursor belongs at x = 160 and y = 80.
        EXPECT_EQ(cursor.x, 8 * sTradeCritterSpriteCoords[side][index].x + 32);
        EXPECT_EQ(cursor.y, 8 * sTradeCritterSpriteCoords[side][index].y);
        // No second exchange: the partner's data is the one kept.
        size_t after = 0;
        for (const LinkCmd &cmd : peer_->GameFrames())
            after += cmd[0] == LINKCMD_SEND_BLOCK_REQ;
        EXPECT_EQ(after, requests);
        EXPECT_EQ(0, memcmp(enemy, gEnemyParty, sizeof(enemy)));
        EXPECT_EQ(sTradeMenu->partyCounts[1], 3);
        EXPECT_EQ(sTradeMenu->partnerSelectStatus, STATUS_READY);
        // The selectable positions are worked out again on the return: the partner's third
        // creature is active and its missing fourth is not.
        EXPECT_TRUE(sTradeMenu->optionsActive[8]);
        EXPECT_FALSE(sTradeMenu->optionsActive[9]);
    }
}

// --- Delayed actions ---

TEST_F(TradeMenuTest, DelayedActionsRunOnTheirFrameAndAFifthIsDropped)
{
    OpenMenu(0);
    // The three pictures are taken before anything is queued, so they can be compared after each
    // run without printing in between.
    std::vector<u8> shown[3] = {MessageShown(MSG_STANDBY), MessageShown(MSG_ONLY_CRITTER1),
                                MessageShown(MSG_EGG_CANT_BE_TRADED)};
    QueueAction(0, QUEUE_STANDBY);
    QueueAction(2, QUEUE_ONLY_CRITTER1);
    QueueAction(4, QUEUE_EGG_CANT_BE_TRADED);
    // Fills the fourth and last slot. Its delay of 9 keeps it waiting while the other three are
    // followed.
    QueueAction(9, QUEUE_UNUSED1);
    QueueAction(1, QUEUE_FRIENDS_CRITTER_CANT_BE_TRADED);   // no slot left
    for (const TradeMenuQueuedAction &slot : sTradeMenu->queuedActions)
        EXPECT_TRUE(slot.active);
    EXPECT_NE(sTradeMenu->queuedActions[3].actionId, QUEUE_FRIENDS_CRITTER_CANT_BE_TRADED);
    // The frame of queuing runs them first: delay d acts d frames later.
    DoQueuedActions();
    EXPECT_EQ(MessageBox(), shown[0]);
    EXPECT_FALSE(sTradeMenu->queuedActions[0].active);
    // The action with delay 2 must survive this second run and act on the third. The one with
    // delay 4 in the same way acts on the fifth.
    DoQueuedActions();
    EXPECT_TRUE(sTradeMenu->queuedActions[1].active);
    DoQueuedActions();
    EXPECT_EQ(MessageBox(), shown[1]);
    EXPECT_FALSE(sTradeMenu->queuedActions[1].active);
    DoQueuedActions();
    EXPECT_TRUE(sTradeMenu->queuedActions[2].active);
    DoQueuedActions();
    EXPECT_EQ(MessageBox(), shown[2]);
    // Five runs are done and the delay of 9 ends on the tenth, so twelve more leave room to spare
    // and must empty every slot.
    for (int i = 0; i < 12; i++)
        DoQueuedActions();
    for (const TradeMenuQueuedAction &slot : sTradeMenu->queuedActions)
        EXPECT_FALSE(slot.active);
    EXPECT_NE(MessageBox(), MessageShown(MSG_FRIENDS_CRITTER_CANT_BE_TRADED));
}

// The other tests recognise a message by its pixels alone. That works only if no two of them draw
// the same picture, which is checked here pair by pair.
TEST_F(TradeMenuTest, TheNineMessagesCanBeToldApart)
{
    OpenMenu(0);
    std::vector<std::vector<u8>> all;
    for (u8 m = 0; m < TRADE_MENU_MESSAGE_COUNT; m++)
        all.push_back(MessageShown(m));
    for (size_t a = 0; a < all.size(); a++)
        for (size_t b = a + 1; b < all.size(); b++)
            EXPECT_NE(all[a], all[b]) << a << " " << b;
}

// --- Cursor ---

TEST_F(TradeMenuTest, TheCursorTakesTheFirstActiveCandidateElseTheFirstCreature)
{
    OpenMenu(0);
    // Player 0, 1; partner 6, 7, 8; cancel 12.
    const struct
    {
        u8 from, direction, to;
    } cases[] = {
        {0, 3, 1},    // right
        {1, 3, 6},    // 2 .. 5 inactive, 6 the partner's first
        {8, 3, 12},   // 9, 10, 11 inactive
        {12, 3, 0},   // wraps
        {0, 2, 12},   // left
        {0, 0, 7},    // up: 11 and 9 inactive, 7 the third candidate
    };
    for (const auto &c : cases)
    {
        // The function changes the position through the pointer, so every case starts from its own
        // copy.
        u8 pos = c.from;
        TradeMenuMoveCursor(&pos, c.direction);
        EXPECT_EQ(pos, c.to) << (int)c.from << " " << (int)c.direction;
    }
    // A table with no active candidate leaves the cursor on the first creature.
    memset(sCursorMoveDestinations[1][1], 11, TRADE_MENU_CANDIDATES);
    // Starts on creature 1 so that the fall back to 0 is a visible move and not the cursor staying
    // where it was.
    u8 pos = 1;
    TradeMenuMoveCursor(&pos, 1);
    EXPECT_EQ(pos, 0);
    // Candidates outside the table count as inactive.
    memset(sCursorMoveDestinations[1][1], 200, TRADE_MENU_CANDIDATES);
    // The value 200 lies outside the 13 positions and must be rejected before it is used to look
    // up whether a position is active.
    pos = 1;
    TradeMenuMoveCursor(&pos, 1);
    EXPECT_EQ(pos, 0);
    pos = 12;
    TradeMenuMoveCursor(&pos, 3);
    // From 12 the cursor wraps to creature 0, whose sprite stands in tile column 1: 8 * 1 + 32 =
    // 40.
    EXPECT_EQ(gSprites[sTradeMenu->cursorSpriteId].x, 40);
}

// --- What the screen shows ---

TEST_F(TradeMenuTest, LevelAndGenderTilesFollowTheCreature)
{
    OpenMenu(0);
    auto tile = [](int x, int y) { return sTradeMenu->tilemapBuffer[y * 32 + x]; };
    // With ratio 127 a personality of 0xFF gives a male and 0x00 a female. A male whose name
    // already holds the male symbol gets tile 0x83, the same as a genderless one, while a female
    // with that symbol in her name still gets 0x85.
    const struct
    {
        const char *what;
        u32 personality;
        u8 genderRatio;
        const char *name;
        bool egg;
        u8 level;
        u16 genderTile;
    } cases[] = {
        {"male", 0xFF, 127, "ABC", false, 37, 0x84},
        {"female", 0x00, 127, "ABC", false, 5, 0x85},
        {"genderless", 0x00, CRITTER_GENDERLESS, "ABC", false, 100, 0x83},
        {"male with its symbol", 0xFF, 127, "AB\xB5", false, 12, 0x83},
        {"female with the other symbol", 0x00, 127, "AB\xB5", false, 12, 0x85},
        {"egg", 0x00, 127, "ABC", true, 12, 0x480},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        gSpeciesInfo[critter_world::kPlain].genderRatio = c.genderRatio;
        gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, c.level, c.personality);
        u8 name[CRITTER_NAME_LENGTH + 1];
        memset(name, EOS, sizeof(name));
        // The byte 0xB5 in the table's names stands for the male symbol, which has no ASCII
        // character; the rest goes through the normal mapping.
        for (int i = 0; c.name[i] != 0; i++)
            name[i] = (u8)(c.name[i] == '\xB5' ? CHAR_MALE : AsciiToGameChar(c.name[i]));
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, name);
        // The menu's own flag is set directly. The record is an ordinary creature, so this flag
        // alone decides between the egg's mark and the level.
        sTradeMenu->isEgg[0][0] = c.egg;
        const u8 x = 10, y = 10;
        // A value that no other map uses, to show that the egg's mark leaves the tile beside it
        // unchanged.
        sTradeMenu->tilemapBuffer[(y - 1) * 32 + x - 1] = 0x0777;
        sTradeMenu->tilemapBuffer[y * 32 + x] = 0;
        PrintLevelAndGender(0, 0, x, y, 2, 2);
        EXPECT_EQ(tile(2, 2), 0x200);   // the level box
        if (c.egg)
        {
            EXPECT_EQ(tile(x, y - 1), 0x0777);   // the tile to its left
            EXPECT_EQ(tile(x + 1, y - 1), 0x480);
            EXPECT_EQ(tile(x, y), 0);            // no level
            continue;
        }
        // Tens use tiles from 0x60 and ones from 0x70: level 37 gives 0x63 and 0x77. Below 10 the
        // tens tile stays as it was, and level 100 gives 0x60 + 10 = 0x6A with 0x70.
        EXPECT_EQ(tile(x, y), c.level > 9 ? 0x60 + c.level / 10 : 0);
        EXPECT_EQ(tile(x + 1, y), 0x70 + c.level % 10);
        EXPECT_EQ(tile(x + 1, y - 1), c.genderTile);
    }
    // Places outside the layer's map are left alone.
    PrintLevelAndGender(0, 0, 31, 40, 0, 0);
}

TEST_F(TradeMenuTest, TheNameBarIsCentredAndTheStripesDriftApart)
{
    OpenMenu(0);
    // Text sprites: tags 200-213; the name bar's first sprite of each side.
    s16 playerX = -1, partnerX = -1, cancelX = -1;
    int chooseSprites = 0;
    for (const Sprite &s : gSprites)
    {
        if (!s.inUse)
            continue;
        if (s.template_->tileTag == 200)
            playerX = s.x;
        if (s.template_->tileTag == 203)
            partnerX = s.x;
        if (s.template_->tileTag == 206)
            cancelX = s.x;
        chooseSprites += s.template_->tileTag >= 208 && s.template_->tileTag <= 213;
    }
    // One byte longer than the copied name and zeroed. The partner's copy gets an EOS in that
    // ninth byte, so measuring a name that fills all eight bytes still ends.
    u8 playerName[9] = {};
    memcpy(playerName, gSaveBlock2.playerName, 8);
    u8 partnerName[9] = {};
    memcpy(partnerName, gLinkPlayers[1].name, 8);
    partnerName[8] = EOS;
    // Half of the space left in a 56-pixel field, added to the field's start at 48, or 168 for the
    // partner. A name 30 pixels wide starts at 13 + 48 = 61.
    EXPECT_EQ(playerX, (56 - GetStringWidth(1, playerName, 0)) / 2 + 48);
    EXPECT_EQ(partnerX, (56 - GetStringWidth(1, partnerName, 0)) / 2 + 168);
    EXPECT_EQ(cancelX, 215);
    // Tags 208 to 213 are the pieces of the bottom text, and all six must exist because the tile
    // comparison below covers six pieces of 256 bytes.
    EXPECT_EQ(chooseSprites, 6);

    // The bottom row's tiles change with its text at once.
    const u8 *tiles = SPRITE_TILES + sTradeMenu->bottomTextTileStart * SPRITE_TILE_BYTES;
    std::vector<u8> choose(tiles, tiles + 6 * 256);
    // Makes sure something was drawn at all; otherwise the later check that the tiles changed
    // could pass on an empty start.
    EXPECT_NE(choose, std::vector<u8>(6 * 256, 0)) << sTradeMenu->bottomTextTileStart;
    OfferAtCursor();
    PeerSends(TRADE_WORD_READY, 0);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_INIT_CONFIRM_TRADE_PROMPT; }, 300));
    EXPECT_NE(std::vector<u8>(tiles, tiles + 6 * 256), choose);

    // Layer 2 drifts right by one a frame, layer 3 left, both wrapping.
    u16 bg2 = sTradeMenu->bg2hofs, bg3 = sTradeMenu->bg3hofs;
    Frame();
    // The registers show the offsets from before this frame's step, and the fields are already one
    // further. The stripe test in the pixel section allows for this difference.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2HOFS), bg2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG3HOFS), bg3);
    EXPECT_EQ(sTradeMenu->bg2hofs, (u8)(bg2 + 1));
    EXPECT_EQ(sTradeMenu->bg3hofs, (u8)(bg3 - 1));
    Frames(300);
    // The first frame and these 300 make 301 steps. The u8 casts express the wrap at 256, which
    // leaves a net move of 45.
    EXPECT_EQ(sTradeMenu->bg2hofs, (u8)(bg2 + 301));
    EXPECT_EQ(sTradeMenu->bg3hofs, (u8)(bg3 - 301));
}

}   // namespace

namespace {

// The longest names a record reads as, an egg's of fifteen characters and a
// short name in its font codes, fit the menu's name buffers.
TEST_F(TradeMenuTest, AnEggsNameAndAShortNameFitTheNameBuffers)
{
    SetGameText(gText_EggNickname, sizeof(gText_EggNickname), "EGGNAMEFIFTEEN1");
    // Gives the player's second creature the short-name language, so the name that reads back
    // includes font codes and takes more bytes than its letters.
    critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_LANGUAGE, CRITTER_LANGUAGE_SHORT_NAME);
    peer_ = std::make_unique<LinkPeer>();
    partner_ = std::make_unique<TradeMenuPartner>(*peer_);
    MakePartnerParty(*partner_);
    Critter egg;
    // The party is a plain byte buffer, so the record is copied out, changed and copied back. This
    // has to happen before Connect, which is why OpenMenu is not used.
    memcpy(&egg, partner_->party.data() + sizeof(Critter), sizeof(egg));
    critter_world::Set(&egg, CRITTER_FIELD_IS_EGG, 1);
    memcpy(partner_->party.data() + sizeof(Critter), &egg, sizeof(egg));
    ASSERT_TRUE(peer_->Connect(0));
    ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    SetMainCallback2(CB2_StartCreateTradeMenu);
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 900));
    EXPECT_TRUE(sTradeMenu->isEgg[1][1]);
    // The partner offers its egg: both sides show their creature, the egg
    // with question marks for its moves.
    OfferAtCursor();
    PeerSends(TRADE_WORD_READY, 1);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_INIT_CONFIRM_TRADE_PROMPT; }, 300));
    u8 moves[80];
    // Side 1, creature 1 is the egg. Question marks in place of its moves show that the egg flag
    // is honoured here too.
    BufferMovesString(moves, 1, 1);
    EXPECT_EQ(orvane_test::UpToEos(moves, sizeof(moves)), orvane_test::Text("????"));
}

}   // namespace

namespace {

// --- Pixels (flat-colour graphics, drawn by the host's renderer) ---

// Layer 1 tile n (n > 0) is one colour, index n % 14 + 1 of palette 0; tile
// 0 is clear. The stripe layers hold one stripe each at column 0: tile 1 on
// layer 2, tile 2 on layer 3.
void InstallFlatGraphics()
{
    // Tile n is filled with one palette index from 1 to 14, so any pixel of a tile identifies it.
    // The menu loads this data while it is created, so the function has to run before that.
    for (size_t n = 1; n < TRADE_MENU_GFX_SIZE / 32; n++)
        memset(gTradeMenu_Gfx + 32 * n, PIXEL_FILL(n % 14 + 1), 32);
    memset(gTradeMenu_Gfx, 0, 32);
    // Each colour must differ from the others, since the tests tell tiles apart by colour alone.
    for (int i = 0; i < TRADE_MENU_PAL_COLOURS; i++)
        gTradeMenu_Pal[i] = (u16)(0x3000 + 0x41 * i);
    u16 stripes2[TRADE_MENU_STRIPES_SIZE / 2] = {}, stripes3[TRADE_MENU_STRIPES_SIZE / 2] = {};
    for (int row = 0; row < 32; row++)
    {
        // Column 0 of each row of 32 entries, which makes one vertical stripe eight pixels wide
        // down the whole layer.
        stripes2[row * 32] = 1;
        stripes3[row * 32] = 2;
    }
    memcpy(sTradeStripesBG2Tilemap, stripes2, sizeof(stripes2));
    memcpy(sTradeStripesBG3Tilemap, stripes3, sizeof(stripes3));
}

// Mirrors the formula in InstallFlatGraphics and must be changed along with it. The mask drops the
// flag and palette bits: 0x480 becomes tile 0x80, which has index 128 % 14 + 1 = 3. Tile numbers
// 14 apart share a colour, so new checks need tiles that do not.
u32 TileColour(u16 tile)
{
    return PcColorToPixel(gTradeMenu_Pal[(tile & 0x3FF) % 14 + 1]);
}

// A finished picture with the questions the tests ask of it. It is a copy, so pictures from before
// and after some frames can be compared.
struct Screen
{
    std::vector<u32> pixels = std::vector<u32>(240 * 160);
    u32 At(int x, int y) const { return pixels[(size_t)y * 240 + x]; }
    // The centre pixel of a tile.
    u32 Tile(int tx, int ty) const { return At(8 * tx + 3, 8 * ty + 3); }
    // Text is recognised by the last two colours of the menu text palette, which SetUp fills with
    // values of their own.
    bool IsText(int x, int y) const
    {
        return At(x, y) == PcColorToPixel(sSpritePalette_MenuText[15]) ||
               At(x, y) == PcColorToPixel(sSpritePalette_MenuText[14]);
    }
    // Scans column by column, so the first hit is the leftmost one whatever its row. The upper
    // limits are exclusive, and -1 means that no text was found.
    int LeftmostText(int fromX, int toX, int fromY, int toY) const
    {
        for (int x = fromX; x < toX; x++)
            for (int y = fromY; y < toY; y++)
                if (IsText(x, y))
                    return x;
        return -1;
    }
    int TextPixels(int fromX, int toX, int fromY, int toY) const
    {
        int n = 0;
        for (int x = fromX; x < toX; x++)
            for (int y = fromY; y < toY; y++)
                n += IsText(x, y);
        return n;
    }
    // The first pixel of a colour on one line, or -1. For a stripe this is its left edge as long
    // as the stripe has not wrapped around the screen's border.
    int FirstOf(u32 colour, int y) const
    {
        for (int x = 0; x < 240; x++)
            if (At(x, y) == colour)
                return x;
        return -1;
    }
};

Screen Render()
{
    Screen s;
    PcRenderFrame(s.pixels.data(), 240, 0, nullptr);
    return s;
}

TEST_F(TradeMenuTest, TheScreenShowsLevelsGendersNamesAndDriftingStripes)
{
    // Comes before the menu is created, as do the party changes below; the menu reads both while
    // it sets itself up.
    InstallFlatGraphics();
    // Player: a male of level 10, then a male named with its symbol (level 5);
    // the partner's first creature of a genderless species, its second an egg.
    gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 10, 0xFF);
    gPlayerParty[1] = critter_world::MakeCritter(critter_world::kPlain, 5, 0xFF);
    u8 name[CRITTER_NAME_LENGTH + 1];
    memset(name, EOS, sizeof(name));
    name[0] = AsciiToGameChar('A');
    name[1] = CHAR_MALE;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_NICKNAME, name);
    // Set on the species and not on the record, so the creature made from it further down shows no
    // gender whatever its personality.
    gSpeciesInfo[critter_world::kLearner].genderRatio = CRITTER_GENDERLESS;
    peer_ = std::make_unique<LinkPeer>();
    partner_ = std::make_unique<TradeMenuPartner>(*peer_);
    MakePartnerParty(*partner_);
    Critter records[2] = {critter_world::MakeCritter(critter_world::kLearner, 42, 0x10),
                          critter_world::MakeCritter(critter_world::kTarget, 9, 0x10)};
    critter_world::Set(&records[1], CRITTER_FIELD_IS_EGG, 1);
    memcpy(partner_->party.data(), records, sizeof(records));
    ASSERT_TRUE(peer_->Connect(0));
    ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    SetMainCallback2(CB2_StartCreateTradeMenu);
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 900));
    Frames(2);
    Screen shown = Render();

    // Levels and genders at their tiles (level tile (x, y), gender (x + 1, y - 1)).
    auto level = [](u8 side, u8 i) { return sTradeCritterLevelCoords[side][i]; };
    TradeMenuTile at = level(0, 0);
    // Level 10 is drawn as 0x61 and 0x70, in the tile at the level's place and the one to its
    // right.
    EXPECT_EQ(shown.Tile(at.x, at.y), TileColour(0x61));
    EXPECT_EQ(shown.Tile(at.x + 1, at.y), TileColour(0x70));
    EXPECT_EQ(shown.Tile(at.x + 1, at.y - 1), TileColour(0x84));   // male
    at = level(0, 1);
    EXPECT_EQ(shown.Tile(at.x + 1, at.y), TileColour(0x75));
    EXPECT_EQ(shown.Tile(at.x + 1, at.y - 1), TileColour(0x83));   // the name carries the symbol
    at = level(1, 0);
    EXPECT_EQ(shown.Tile(at.x, at.y), TileColour(0x64));
    EXPECT_EQ(shown.Tile(at.x + 1, at.y), TileColour(0x72));
    EXPECT_EQ(shown.Tile(at.x + 1, at.y - 1), TileColour(0x83));   // genderless
    at = level(1, 1);
    EXPECT_EQ(shown.Tile(at.x + 1, at.y - 1), TileColour(0x480));   // the egg's mark
    EXPECT_NE(shown.Tile(at.x + 1, at.y), TileColour(0x79));        // and no level

    // The name bar: each name centred in its 56 pixels (the sprites' centre
    // offsets are game data, zero here: a sprite's place is its corner).
    u8 own[9] = {};
    memcpy(own, gSaveBlock2.playerName, 8);
    u8 theirs[9] = {};
    memcpy(theirs, gLinkPlayers[1].name, 8);
    theirs[8] = EOS;
    // The left edge of the text in the left half of the top bar must match the same centring
    // formula that places the sprites, this time measured in drawn pixels.
    EXPECT_EQ(shown.LeftmostText(0, 120, 0, 20), (56 - GetStringWidth(1, own, 0)) / 2 + 48);
    EXPECT_EQ(shown.LeftmostText(120, 240, 0, 20), (56 - GetStringWidth(1, theirs, 0)) / 2 + 168);

    // The bottom row shows its text: six glyphs, then four for the question.
    EXPECT_EQ(shown.TextPixels(0, 215, 140, 160), 6);
    OfferAtCursor();
    PeerSends(TRADE_WORD_READY, 0);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_INIT_CONFIRM_TRADE_PROMPT; }, 300));
    // One more frame carries the new text from the buffers to the screen before the picture is
    // taken.
    Frame();
    EXPECT_EQ(Render().TextPixels(0, 215, 140, 160), 4);

    // The stripes: layer 2's moves left one pixel a frame, layer 3's right.
    auto expected = [](u8 hofs) { return (256 - hofs) % 256; };
    // Waits until both stripes stand between 21 and 199. Ten frames later they are still fully on
    // the 240-pixel screen and have not wrapped. The fields are one step ahead of the registers,
    // hence the - 1 and + 1.
    ASSERT_TRUE(RunUntil([&] {
        return expected((u8)(sTradeMenu->bg2hofs - 1)) < 200 && expected((u8)(sTradeMenu->bg3hofs + 1)) < 200 &&
               expected((u8)(sTradeMenu->bg2hofs - 1)) > 20 && expected((u8)(sTradeMenu->bg3hofs + 1)) > 20;
    }, 300));
    const int line = 20;
    Screen before = Render();
    int x2 = before.FirstOf(TileColour(1), line), x3 = before.FirstOf(TileColour(2), line);
    EXPECT_EQ(x2, expected((u8)(sTradeMenu->bg2hofs - 1)));
    EXPECT_EQ(x3, expected((u8)(sTradeMenu->bg3hofs + 1)));
    // One pixel a frame, so ten frames move each stripe by ten: a rising offset shifts layer 2 to
    // the left, a falling one shifts layer 3 to the right.
    Frames(10);
    Screen after = Render();
    EXPECT_EQ(after.FirstOf(TileColour(1), line), (x2 - 10 + 256) % 256);
    EXPECT_EQ(after.FirstOf(TileColour(2), line), (x3 + 10) % 256);
}

}   // namespace

namespace {

// A partner's record that fails the received-record check is shown and may
// be chosen, but the final check refuses it: the player sees why, the
// refusal leaves 180 frames later and no trade starts.
TEST_F(TradeMenuTest, APartnerRecordThatFailsItsCheckIsRefusedAtTheConfirmation)
{
    peer_ = std::make_unique<LinkPeer>();
    partner_ = std::make_unique<TradeMenuPartner>(*peer_);
    MakePartnerParty(*partner_);
    // Damages the record before it is sent, so it arrives over the link exactly as changed and its
    // check fails on the game's side.
    partner_->party[sizeof(Critter) + 40] ^= 0x5A;   // inside the second record's protected blocks
    ASSERT_TRUE(peer_->Connect(0));
    ASSERT_TRUE(peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    SetMainCallback2(CB2_StartCreateTradeMenu);
    ASSERT_TRUE(RunUntil([] { return gMain.callback2 == CB2_TradeMenu; }, 900));
    // Confirms that the damage is noticed by the check itself; without this the refusal below
    // could have another cause.
    EXPECT_FALSE(IsReceivedCritterValid(&gEnemyParty[1]));
    std::vector<u8> refused = MessageShown(MSG_FRIENDS_CRITTER_CANT_BE_TRADED);
    OfferAtCursor();
    PeerSends(TRADE_WORD_READY, 1);
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_CONFIRM_TRADE_PROMPT; }, 300));
    EXPECT_EQ(sTradeMenu->drawSelectedCritterState[1], 5);   // shown
    // The player says yes, and this answer triggers the final check that ends in the refusal
    // message.
    Frame(A_BUTTON);
    Frames(4);
    EXPECT_EQ(MessageBox(), refused);
    // The partner agrees as well, so the trade would start if the failed check did not stop it.
    PeerSends(TRADE_WORD_CONFIRM, 0);
    // About 155 frames have passed since the answer, fewer than the 180 of the delay, so DECLINE
    // must not have been sent yet.
    Frames(150);
    EXPECT_FALSE(GameSent(TRADE_WORD_DECLINE));
    ASSERT_TRUE(RunUntil([] { return sTradeMenu->callbackId == CB_HANDLE_TRADE_CANCELED; }, 60));
    EXPECT_TRUE(GameSent(TRADE_WORD_DECLINE));
    // The player's yes must not reach the partner as CONFIRM, as DECLINE is the answer that takes
    // its place.
    EXPECT_FALSE(GameSent(TRADE_WORD_CONFIRM));
    EXPECT_FALSE(GameSent(TRADE_WORD_START));
    EXPECT_EQ(sTradeAnim, nullptr) << "no trade scene";
}

}   // namespace
