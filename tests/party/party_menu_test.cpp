// The party menu's entry and exit through the scene harness: the set-up in
// one frame (or a step a frame with a link), its order, the slot palettes,
// the closing fade and exit callback, the allocation failures; the requests'
// effect on the record; the buttons by menu type; the zero pack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/battle.h"
#include "battle/battle_main.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "game_reset.h"
#include "gfx/sprite.h"
#include "heap_support.h"
#include "link/link.h"
#include "party/party_menu.h"
#include "party/party_menu_input.h"
#include "party/party_menu_sprites.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

namespace {

using namespace party_world;

// The request the scene opens with, and what the exit callback saw.
struct Request
{
    u8 menuType = PM_TYPE_FIELD;
    u8 layout = PM_LAYOUT_SINGLE;
    u8 action = PM_ACTION_CHOOSE;
    bool8 keepCursor = FALSE;
    u8 message = 0;
    u32 leaveFree = 0;   // when set, the heap keeps only this many bytes free
};
Request sRequest;
int sExitFrame;
int sExitCount;

void CB2_Exit()
{
    if (sExitCount++ == 0)
        sExitFrame = gFrame;
}

void CB2_Open()
{
    if (sRequest.leaveFree != 0)
    {
        u32 free = orvane_test::LargestFreeBlock();
        if (free > sRequest.leaveFree)
            Alloc(free - sRequest.leaveFree);
    }
    InitPartyMenu(sRequest.menuType, sRequest.layout, sRequest.action, sRequest.keepCursor, sRequest.message,
                  Task_HandleChooseCritterInput, CB2_Exit);
}

class PartyMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        sRequest = Request{};
        sExitFrame = -1;
        sExitCount = 0;
        gReceivedRemoteLinkPlayers = 0;
        gBattleTypeFlags = 0;
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        // The showcase's partner slots and the party past its three: none
        // an earlier case left.
        memset(gMultiPartnerParty, 0, sizeof(gMultiPartnerParty));
        for (u8 slot = 3; slot < PARTY_SIZE; slot++)
            ZeroCritterData(&gPlayerParty[slot]);
        CalculatePlayerPartyCount();
        // Not a battle's help context, which would keep the menu's own.
        SetHelpContextDontCheckBattle(0);
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        gReceivedRemoteLinkPlayers = 0;
    }

    static std::vector<orvane_test::SceneFrame> Run(int frames, std::vector<u16> keys = {})
    {
        orvane_test::SceneOptions o;
        o.callback1 = CB1_Count;
        o.callback2 = CB2_Open;
        o.frames = frames;
        o.heldKeys = std::move(keys);
        return orvane_test::RunScene(o);
    }

    // Two distinct creatures first and a battle order showing them swapped.
    static void SwappedLeadOrder()
    {
        CreateCritter(&gPlayerParty[0], critter_world::kPlain, 10, 0, TRUE, 1, OT_ID_PLAYER_ID, 0);
        CreateCritter(&gPlayerParty[1], critter_world::kLearner, 20, 0, TRUE, 2, OT_ID_PLAYER_ID, 0);
        gBattlePartyCurrentOrder[0] = 0x10;
        gBattlePartyCurrentOrder[1] = 0x23;
        gBattlePartyCurrentOrder[2] = 0x45;
    }

    static int FrameOf(const char *name)
    {
        for (const Call &c : gCalls)
            if (c.name == name)
                return c.frame;
        return -1;
    }
};

TEST_F(PartyMenuTest, WithoutALinkTheSetUpRunsInOneFrameInOrder)
{
    // The busy wait for the layer copies lets frames pass unrecorded.
    std::vector<orvane_test::SceneFrame> frames = Run(3);
    ASSERT_FALSE(frames.empty());
    std::vector<std::string> expected = {};
    EXPECT_EQ(CallNames(), expected);
    for (const Call &c : gCalls)
        EXPECT_EQ(c.frame, 1) << c.name;   // InitPartyMenu ran in frame 0
    // The three creatures have their icons, the empty slots none.
    ASSERT_NE(sPartyMenuBoxes, nullptr);
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        EXPECT_EQ(sPartyMenuBoxes[slot].critterSpriteId < MAX_SPRITES, slot < 3) << (int)slot;
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(GetHelpContext(), PARTY_MENU_HELP_CONTEXT);
    EXPECT_EQ(frames.back().Reg(REG_OFFSET_DISPCNT) & 0x1F40, 0x1740);   // objects, 1-D tiles, layers 0-2
}

int sRunningFrame;
int sPromptFrame;
size_t sCallsBeforePrompt;

// Counts frames and notes the first in which the running callback is in
// place, and the first that begins with the prompt window shown.
void CB1_CountAndWatch()
{
    CB1_Count();
    if (sRunningFrame < 0 && gMain.callback2 == CB2_UpdatePartyMenu)
        sRunningFrame = gFrame;
    bool open = gMain.callback2 == CB2_InitPartyMenu || gMain.callback2 == CB2_UpdatePartyMenu;
    if (sPromptFrame < 0 && open && party_windows::MenuWindow(PARTY_WINDOW_PROMPT) != WINDOW_NONE)
    {
        sPromptFrame = gFrame;
        sCallsBeforePrompt = gCalls.size();
    }
}

TEST_F(PartyMenuTest, WithALinkTheSetUpTakesAStepAFrame)
{
    party_windows::Install();
    gReceivedRemoteLinkPlayers = 1;
    sRunningFrame = -1;
    sPromptFrame = -1;
    orvane_test::SceneOptions o;
    o.callback1 = CB1_CountAndWatch;
    o.callback2 = CB2_Open;
    o.frames = 50;
    orvane_test::RunScene(o);
    // States 0-22, then the frame that installs the running callback; the
    // two counted states take six frames each.
    EXPECT_GE(sRunningFrame, 1 + 23);
    int prompt = sPromptFrame - 1;   // shown in the frame before
    EXPECT_GE(prompt - 1, 20);
    ASSERT_NE(sPartyMenuBoxes, nullptr);
    EXPECT_LT(sPartyMenuBoxes[2].critterSpriteId, MAX_SPRITES);
    EXPECT_EQ(sCallsBeforePrompt, gCalls.size());   // the prompt comes last
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
}

TEST_F(PartyMenuTest, SlotPalettesStartAsCopiesOfPaletteThreeAndTheFadeEndsOnThem)
{
    std::vector<orvane_test::SceneFrame> frames = Run(40);
    const orvane_test::SceneFrame &last = frames.back();
    // The colours the slot boxes load for their state (1, 4-12) aside.
    for (int p = 4; p <= 8; p++)
        for (int c : {0, 2, 3, 13, 14, 15})
            ASSERT_EQ(last.Color(p * 16 + c), BgColour(3, c)) << p << " " << c;
    EXPECT_EQ(last.Color(9 * 16 + 1), BgColour(9, 1));
    EXPECT_EQ(last.Color(3 * 16 + 2), BgColour(3, 2));
    // The first frame shown is black.
    EXPECT_EQ(frames[2].Color(3 * 16 + 1), 0);
}

// A press of A at frame 40 closes on the cursor slot: the fade to black runs,
// then the exit callback.
TEST_F(PartyMenuTest, ClosingFadesOutThenRunsTheExitCallbackAndFreesTheMemory)
{
    SwappedLeadOrder();
    Critter first = gPlayerParty[0];
    std::vector<u16> keys(40, 0);
    keys.push_back(B_BUTTON);
    std::vector<orvane_test::SceneFrame> frames = Run(80, keys);
    ASSERT_GT(sExitFrame, 41);
    EXPECT_EQ(frames[sExitFrame - 1].Color(3 * 16 + 1), 0);   // black before the exit
    EXPECT_EQ(sPartyMenuInternal, nullptr);
    EXPECT_EQ(sPartyBgTilemapBuffer, nullptr);
    EXPECT_EQ(sPartyBgGfxTilemap, nullptr);
    EXPECT_EQ(sPartyMenuBoxes, nullptr);
    EXPECT_EQ(GetCursorSelectionCritterId(), PARTY_SLOT_CANCEL);
    EXPECT_EQ(0, memcmp(&gPlayerParty[0], &first, sizeof(Critter)));   // no battle reordering
}

TEST_F(PartyMenuTest, BattleMenusGoBackToTheFieldOrderBeforeTheExit)
{
    sRequest.menuType = PM_TYPE_BATTLE;
    SwappedLeadOrder();
    Critter first = gPlayerParty[0];
    std::vector<u16> keys(40, 0);
    keys.push_back(B_BUTTON);
    Run(80, keys);
    ASSERT_GT(sExitFrame, 0);
    EXPECT_EQ(0, memcmp(&gPlayerParty[1], &first, sizeof(Critter)));   // position 0 shows party id 1
    EXPECT_EQ(gPartyMenu.slotId, PARTY_SLOT_CANCEL);
    EXPECT_EQ(gSpecialVar_0x8004, PARTY_SLOT_CANCEL);
}

// No heap for the tilemap, then for the tiles, then none for the working
// record: each leaves through the exit callback.
TEST_F(PartyMenuTest, AllocationFailuresFadeOutAndReturn)
{
    struct Case
    {
        const char *what;
        u32 leaveFree;
    } cases[] = {
        {"tilemap", sizeof(PartyMenuInternal) + 256},
        {"tiles", sizeof(PartyMenuInternal) + PARTY_BG_TILEMAP_SIZE + 512},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        sRequest.leaveFree = c.leaveFree;
        std::vector<orvane_test::SceneFrame> frames = Run(60);
        EXPECT_GT(sExitFrame, 2);
        EXPECT_EQ(CountCalls("InitPartyMenuWindows"), 0);
        EXPECT_EQ(sPartyMenuInternal, nullptr);
        if (sExitFrame > 0)
        {
            EXPECT_EQ(frames[sExitFrame - 1].Color(0), 0);
        }
    }
    SetUp();
    sRequest.leaveFree = 16;
    Run(3);
    EXPECT_EQ(sExitFrame, 1);   // at once
    EXPECT_TRUE(gCalls.empty());
}

// What a request makes of the record: cursor, layout, type and action.
TEST_F(PartyMenuTest, RequestsSetTheRecord)
{
    struct Case
    {
        const char *what;
        s8 cursorBefore;
        u8 layoutBefore;
        u8 menuType;
        u8 layout;
        bool8 keep;
        s8 cursor;
        u8 layoutAfter;
    } cases[] = {
        {"keep from cancel", PARTY_SLOT_CANCEL, 0, PM_TYPE_FIELD, 0, TRUE, 0, 0},
        {"keep from confirm", PARTY_SLOT_CONFIRM, 0, PM_TYPE_FIELD, 0, TRUE, 0, 0},
        {"keep a filled slot", 2, 0, PM_TYPE_FIELD, 0, TRUE, 2, 0},
        {"keep an emptied slot", 3, 0, PM_TYPE_FIELD, 0, TRUE, 0, 0},
        {"no keep", 2, 0, PM_TYPE_FIELD, 0, FALSE, 0, 0},
        {"layout kept", 0, PM_LAYOUT_DOUBLE, PM_TYPE_FIELD, PM_LAYOUT_KEEP, FALSE, 0, PM_LAYOUT_DOUBLE},
        {"layout masked", 0, 0, PM_TYPE_FIELD, 7, FALSE, 0, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        gPartyMenu.slotId = c.cursorBefore;
        gPartyMenu.layout = c.layoutBefore;
        sRequest.menuType = c.menuType;
        sRequest.layout = c.layout;
        sRequest.keepCursor = c.keep;
        sRequest.action = PM_ACTION_USE_ITEM;
        Run(6);
        EXPECT_EQ(gPartyMenu.slotId, c.cursor);
        EXPECT_EQ(gPartyMenu.layout, c.layoutAfter);
        EXPECT_EQ(gPartyMenu.action, PM_ACTION_USE_ITEM);
        EXPECT_EQ(gPartyMenu.exitCallback, CB2_Exit);
    }
    SetUp();
    sRequest.menuType = 0x13;   // only the low four bits are kept
    Run(6);
    EXPECT_EQ(GetPartyMenuType(), 3);
}

TEST_F(PartyMenuTest, BattleLayoutSurvivesAKeepLayoutReopening)
{
    sRequest.menuType = PM_TYPE_BATTLE;
    sRequest.layout = PM_LAYOUT_DOUBLE;
    Run(6);
    sRequest.menuType = PM_TYPE_BATTLE;
    sRequest.layout = PM_LAYOUT_KEEP;
    sRequest.keepCursor = TRUE;
    Run(6);
    EXPECT_EQ(gPartyMenu.layout, PM_LAYOUT_DOUBLE);
    ASSERT_NE(sPartyMenuBoxes, nullptr);
    EXPECT_EQ(sPartyMenuBoxes[1].infoRects, &sPartyBoxInfoRects[PARTY_BOX_LEFT_COLUMN]);
    EXPECT_EQ(sPartyMenuBoxes[1].spriteCoords, &sPartyMenuSpriteCoords[48 * 1 + 8]);
}

TEST_F(PartyMenuTest, BoxesTakeTheirColumnAndCoordinatesByLayout)
{
    for (u8 layout = 0; layout < PM_LAYOUT_COUNT; layout++)
    {
        SCOPED_TRACE(layout);
        SetUp();
        sRequest.layout = layout;
        Run(6);
        ASSERT_NE(sPartyMenuBoxes, nullptr);
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            bool left = slot == 0 || (slot == 1 && (layout == 1 || layout == 2)) || (slot == 3 && layout == 3);
            EXPECT_EQ(sPartyMenuBoxes[slot].infoRects,
                      &sPartyBoxInfoRects[left ? PARTY_BOX_LEFT_COLUMN : PARTY_BOX_RIGHT_COLUMN])
                << (int)slot;
            EXPECT_EQ(sPartyMenuBoxes[slot].spriteCoords[0], 48 * layout + 8 * slot);
            EXPECT_EQ(sPartyMenuBoxes[slot].windowId, slot);
        }
        EXPECT_EQ(sPartyBoxInfoRects[PARTY_BOX_RIGHT_COLUMN].dimensions[0], 100 + PARTY_BOX_RECT_BYTES);
        EXPECT_EQ(sPartyBoxInfoRects[PARTY_BOX_LEFT_COLUMN].descTextLeft, 124);
        EXPECT_EQ(sPartyBoxInfoRects[PARTY_BOX_RIGHT_COLUMN].descTextHeight, 100 + PARTY_BOX_RECT_BYTES + 27);
    }
}

// The buttons by menu type: the balls' places and kinds, the showcase's
// blank strip.
TEST_F(PartyMenuTest, ButtonsByMenuType)
{
    struct Case
    {
        u8 menuType;
        int smallBalls;
        int largeBalls;
        int buttonDraws;
    } cases[] = {
        {PM_TYPE_PICK_FOR_BATTLE, 2, 0, 1},
        {PM_TYPE_FIELD, 0, 1, 0},
        {PM_TYPE_BATTLE, 0, 1, 0},
        {PM_TYPE_DAYCARE, 0, 1, 0},
        {PM_TYPE_MULTI_SHOWCASE, 0, 0, 0},
        {PM_TYPE_TRADE_EXIT, 0, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.menuType);
        SetUp();
        for (u16 i = 0; i < PARTY_BUTTON_WIDTH * PARTY_BUTTON_HEIGHT; i++)
        {
            sConfirmButton_Tilemap[i] = (u16)(0x41 + i);
            sCancelButton_Tilemap[i] = (u16)(0x50 + i);
        }
        sRequest.menuType = c.menuType;
        Run(6);
        int small = 0, large = 0;
        for (const Sprite &sprite : gSprites)
        {
            small += sprite.inUse && sprite.template_ == &sSpriteTemplate_MenuCritterBallSmall;
            large += sprite.inUse && sprite.template_ == &sSpriteTemplate_MenuCritterBall;
        }
        EXPECT_EQ(small, c.smallBalls);
        EXPECT_EQ(large, 3 + c.largeBalls);   // the three creatures' balls and the cancel button's
        ASSERT_NE(sPartyMenuInternal, nullptr);
        EXPECT_EQ(sPartyMenuInternal->chooseMultiple, c.menuType == PM_TYPE_PICK_FOR_BATTLE);
        const Sprite &cancel = gSprites[sPartyMenuInternal->spriteIdCancelCritterBall];
        if (c.smallBalls != 0)
        {
            const Sprite &confirm = gSprites[sPartyMenuInternal->spriteIdConfirmCritterBall];
            EXPECT_EQ(confirm.x, 191);
            EXPECT_EQ(confirm.y, 136);
            EXPECT_EQ(cancel.x, 191);
            EXPECT_EQ(cancel.y, 152);
        }
        else if (c.largeBalls != 0)
        {
            EXPECT_EQ(cancel.x, 198);
            EXPECT_EQ(cancel.y, 148);
            EXPECT_EQ(cancel.oam.priority, 2);
            EXPECT_EQ(cancel.subpriority, 8);
        }
        const u16 *map = (const u16 *)GetBgTilemapBuffer(1);
        ASSERT_NE(map, nullptr);
        u16 strip = map[17 * 32 + 23];
        if (c.buttonDraws != 0)
        {
            // The confirm button's second row and the cancel button's first,
            // copied as they stand.
            EXPECT_EQ(strip, 0x48);
            EXPECT_EQ(map[18 * 32 + 23], 0x50);
        }
        else if (c.menuType == PM_TYPE_MULTI_SHOWCASE)
        {
            EXPECT_EQ(strip, 14 | 1 << 12);
            EXPECT_EQ(map[18 * 32 + 29], 14 | 1 << 12);
            EXPECT_EQ(map[18 * 32 + 30], 1 | 3 << 12);
        }
        else
        {
            EXPECT_EQ(strip, 1 | 3 << 12);
        }
    }
}

// Without any game data the start menu's request opens, runs and closes.
TEST_F(PartyMenuTest, ZeroPackOpensRunsAndCloses)
{
    ClearMenuData();
    memset(sPartyMenuBgTemplates, 0, sizeof(sPartyMenuBgTemplates));
    memset(sCancelButtonWindowTemplate, 0, sizeof(sCancelButtonWindowTemplate));
    memset(gZovuVuzevizText_Cancel, 0, sizeof(gZovuVuzevizText_Cancel));
    orvane_test::SceneOptions o;
    o.callback1 = CB1_Count;
    o.callback2 = CB2_PartyMenuFromStartMenu;
    o.frames = 60;
    orvane_test::RunScene(o);
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToFieldWithOpenMenu);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_FIELD);

    std::vector<u16> keys(60, 0);
    keys.push_back(B_BUTTON);
    Run(100, keys);
    EXPECT_GT(sExitFrame, 60);
    EXPECT_EQ(sPartyMenuInternal, nullptr);
}

}   // namespace

// Accessors that need no screen.
TEST(PartyMenuAccessors, MultiBattleNeedsEveryBitOf0x4B)
{
    struct Case
    {
        u32 flags;
        bool multi;
    } cases[] = {{0x4B, true}, {0xFFFF, true}, {0x4A, false}, {0x0B, false}, {0x49, false}, {0, false}};
    for (const Case &c : cases)
    {
        gBattleTypeFlags = c.flags;
        EXPECT_EQ(IsMultiBattle() != FALSE, c.multi) << c.flags;
    }
    gBattleTypeFlags = 0;
}

TEST(PartyMenuAccessors, FreeingTwiceFreesNothingTwice)
{
    // A fresh heap, and no window buffer or menu record an earlier case left
    // in the old one: freeing those would free into the new heap's blocks.
    orvane_test::ResetGamePools();
    ResetPartyMenu();
    sPartyMenuInternal = (PartyMenuInternal *)Alloc(sizeof(PartyMenuInternal));
    sPartyMenuBoxes = (PartyMenuBox *)Alloc(sizeof(PartyMenuBox) * PARTY_SIZE);
    u32 before = orvane_test::LargestFreeBlock();
    FreePartyPointers();
    EXPECT_EQ(sPartyMenuInternal, nullptr);
    EXPECT_EQ(sPartyMenuBoxes, nullptr);
    u32 after = orvane_test::LargestFreeBlock();
    EXPECT_GT(after, before);
    FreePartyPointers();
    EXPECT_EQ(orvane_test::LargestFreeBlock(), after);
}

TEST(PartyMenuAccessors, SwapAndNickname)
{
    critter_world::Install();
    CreateCritter(&gPlayerParty[0], critter_world::kPlain, 10, 0, TRUE, 1, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gPlayerParty[1], critter_world::kLearner, 20, 0, TRUE, 2, OT_ID_PLAYER_ID, 0);
    Critter a = gPlayerParty[0], b = gPlayerParty[1];
    SwapPartyCritter(&gPlayerParty[0], &gPlayerParty[1]);
    EXPECT_EQ(0, memcmp(&gPlayerParty[0], &b, sizeof(Critter)));
    EXPECT_EQ(0, memcmp(&gPlayerParty[1], &a, sizeof(Critter)));

    std::vector<u8> name = orvane_test::Text("ABCDEFGHIJ");
    name.resize(10);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, name.data());
    u8 dest[11];
    memset(dest, 0, sizeof(dest));
    GetCritterNickname(&gPlayerParty[0], dest);
    EXPECT_EQ(0, memcmp(dest, name.data(), 10));
    EXPECT_EQ(dest[10], EOS);
}
