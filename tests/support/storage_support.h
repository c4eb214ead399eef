// Fixture of the storage PC and storage screen tests: the party fixture with
// boxes filled through the accessors, eggs and a mail holder, authored menu
// and message texts, the screen's layers and windows, flat hand graphics, an
// input handler fed from a queue and a frame loop that runs whichever screen
// is installed (its main callback, then its vertical-blank callback).
#pragma once
#include "bag_choice_support.h"
#include <cstring>
#include <deque>
#include <functional>

#include "constants/characters.h"
#include "field/field_weather.h"
#include "frames_until.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/item_menu.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "party/storage_actions.h"
#include "party/storage_cursor.h"
#include "party/storage_input.h"
#include "party/storage_multi_move.h"
#include "party/storage_panels.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "party_support.h"
#include "system/heap.h"
#include "system/main.h"

namespace storage_world {

constexpr u16 kMailItem = 121;   // the first mail item
constexpr u16 kSurf = 57;

// One field layer: the dialogue box is window 0 at the bottom.
inline const BgTemplate kFieldLayer = {0, 0, 31, 0, 0, 0, 0};
inline const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};

// Keys queued by frame; the queue's front is pressed (new and held) in the
// next frame.
inline std::deque<u16> gKeys;
// Runs before each frame's callbacks (steering a test mid-run).
inline std::function<void()> gBeforeFrame;

inline void Frame()
{
    u16 keys = 0;
    if (!gKeys.empty())
    {
        keys = gKeys.front();
        gKeys.pop_front();
    }
    gMain.newKeys = keys;
    gMain.newAndRepeatedKeys = keys;
    gMain.heldKeys = keys;
    if (gBeforeFrame)
        gBeforeFrame();
    bag_choice::BagChoiceKeys();
    if (gMain.callback2 != nullptr)
        gMain.callback2();
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
    ProcessDma3Requests();   // the vertical blank's queued copies and fills
    gMain.newKeys = 0;
}

// Frames until the predicate holds (at most limit); the frames run.
template <typename Pred>
inline int FramesUntil(Pred pred, int limit = 600)
{
    return orvane_test::RunFramesUntil(
        pred, [] { Frame(); }, limit);
}

inline void Texts()
{
    using orvane_test::PartyTest;
    struct
    {
        u8 *text;
        size_t size;
        const char *ascii;
    } texts[] = {
        {gText_WithdrawCritter, PC_MENU_TEXT_CAPACITY, "TAKE"},
        {gText_DepositCritter, PC_MENU_TEXT_CAPACITY, "STORE"},
        {gText_MoveCritter, PC_MENU_TEXT_CAPACITY, "MOVE"},
        {gText_MoveItems, PC_MENU_TEXT_CAPACITY, "ITEMS"},
        {gText_SeeYa, PC_MENU_TEXT_CAPACITY, "BYE"},
        {gText_WithdrawCritterDescription, PC_MENU_DESC_CAPACITY, "D0"},
        {gText_DepositCritterDescription, PC_MENU_DESC_CAPACITY, "D1"},
        {gText_MoveCritterDescription, PC_MENU_DESC_CAPACITY, "D2"},
        {gText_MoveItemsDescription, PC_MENU_DESC_CAPACITY, "D3"},
        {gText_SeeYaDescription, PC_MENU_DESC_CAPACITY, "D4"},
        {gText_PartyFull, PC_MENU_DESC_CAPACITY, "FULL"},
        {gText_JustOneCrtr, PC_MENU_DESC_CAPACITY, "ONE"},
        {gText_ExitFromBox, STORAGE_MSG_TEXT_CAPACITY, "EXIT?"},
        {gText_ContinueBoxOperations, STORAGE_MSG_TEXT_CAPACITY, "GO ON?"},
        {gText_YoureHoldingACrtr, STORAGE_MSG_TEXT_CAPACITY, "HOLDING"},
        {gText_WhichOneWillYouTake, STORAGE_MSG_TEXT_CAPACITY, "WHICH"},
        {gText_ThatsYourLastCrtr, STORAGE_MSG_TEXT_CAPACITY, "LAST"},
        {gText_PleaseRemoveTheMail, STORAGE_MSG_TEXT_CAPACITY, "MAIL"},
        {gText_EggNickname, CRITTER_TEXT_CAPACITY, "EGG"},
    };
    for (auto &t : texts)
    {
        std::vector<u8> bytes = orvane_test::Text(t.ascii);
        memset(t.text, EOS, t.size);
        memcpy(t.text, bytes.data(), bytes.size() < t.size ? bytes.size() : t.size);
    }
    // "SEL <name>": placeholder 0 is the dynamic one.
    std::vector<u8> selected = orvane_test::Text({"SEL ", {CHAR_DYNAMIC, 0}});
    memset(gText_CrtrIsSelected, EOS, STORAGE_MSG_TEXT_CAPACITY);
    memcpy(gText_CrtrIsSelected, selected.data(), selected.size());
}

// The screen's layers and windows, the menu window and flat hand graphics.
inline void ScreenData()
{
    sCritterStorageBgTemplates[0] = {0, 0, 29, 0, 0, 0, 0};
    sCritterStorageBgTemplates[1] = {1, 1, 30, 0, 0, 1, 0};
    sCritterStorageBgTemplates[2] = {2, 2, 27, 0, 0, 2, 0};
    sCritterStorageBgTemplates[3] = {3, 3, 31, 0, 0, 3, 0};
    sCritterStorageWindowTemplates[0] = {0, 0, 11, 9, 7, 3, 0x0C0};
    sCritterStorageWindowTemplates[1] = {0, 11, 17, 18, 2, 13, 0x014};
    sCritterStorageWindowTemplates[2] = DUMMY_WIN_TEMPLATE;
    sCritterStorageYesNoWindowTemplate[0] = {0, 24, 11, 5, 4, 15, 0x05C};
    sWindowTemplate_MainMenu[0] = {0, 1, 1, 9, 10, 15, 0x001};
    memset(sHandCursorTiles, 0x11, sizeof(sHandCursorTiles));
    memset(sHandCursorShadowTiles, 0x22, sizeof(sHandCursorShadowTiles));
    for (u16 i = 0; i < 16; i++)
        sCritterStorageMisc1Pal[i] = sCritterStorageMiscPal[i] = (u16)(0x200 + i);
    sOamData_HandCursor[0] = {};
    sOamData_HandCursor[0].size = 2;   // 32 x 32
    sOamData_HandCursorShadow[0] = {};
    sOamData_HandCursorShadow[0].shape = 1;   // 16 x 8
    memset(sAnims_HandCursor, 0, sizeof(sAnims_HandCursor));
    for (u32 a = 0; a < CURSOR_ANIM_COUNT; a++)
    {
        sAnims_HandCursor[a * CURSOR_ANIM_CMD_CAPACITY].word = AnimCmdFrameWord(a, 1);
        sAnims_HandCursor[a * CURSOR_ANIM_CMD_CAPACITY + 1].word = (u16)ANIM_CMD_END;
    }
}

// Every game data object of the PC menu and the screen back to zero.
inline void ZeroData()
{
    memset(sCritterStorageBgTemplates, 0, sizeof(sCritterStorageBgTemplates));
    memset(sCritterStorageWindowTemplates, 0, sizeof(sCritterStorageWindowTemplates));
    memset(sCritterStorageYesNoWindowTemplate, 0, sizeof(sCritterStorageYesNoWindowTemplate));
    memset(sWindowTemplate_MainMenu, 0, sizeof(sWindowTemplate_MainMenu));
    memset(sHandCursorTiles, 0, sizeof(sHandCursorTiles));
    memset(sHandCursorShadowTiles, 0, sizeof(sHandCursorShadowTiles));
    memset(sOamData_HandCursor, 0, sizeof(sOamData_HandCursor));
    memset(sOamData_HandCursorShadow, 0, sizeof(sOamData_HandCursorShadow));
    memset(sAnims_HandCursor, 0, sizeof(sAnims_HandCursor));
    for (u8 *text : {gText_WithdrawCritter, gText_DepositCritter, gText_MoveCritter, gText_MoveItems, gText_SeeYa})
        memset(text, 0, PC_MENU_TEXT_CAPACITY);
    for (u8 *text : {gText_WithdrawCritterDescription, gText_DepositCritterDescription,
                     gText_MoveCritterDescription, gText_MoveItemsDescription, gText_SeeYaDescription,
                     gText_PartyFull, gText_JustOneCrtr})
        memset(text, 0, PC_MENU_DESC_CAPACITY);
    for (u8 *text : {gText_ExitFromBox, gText_ContinueBoxOperations, gText_YoureHoldingACrtr,
                     gText_WhichOneWillYouTake, gText_ThatsYourLastCrtr, gText_PleaseRemoveTheMail,
                     gText_CrtrIsSelected})
        memset(text, 0, STORAGE_MSG_TEXT_CAPACITY);
}

}   // namespace storage_world

namespace orvane_test {

class StorageTest : public PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        InitHeap(gHeap, HEAP_SIZE);
        ResetTasks();
        ResetSpriteData();
        ResetPaletteFade();
        WeatherProcessingIdle();
        InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        storage_world::Texts();
        storage_world::ScreenData();
        storage_world::gKeys.clear();
        storage_world::gBeforeFrame = nullptr;
        bag_choice::ChooseInBag(ITEM_NONE);
        gStorage = nullptr;
        sMultiMove = nullptr;   // a record of the old heap, forgotten
        sIsCritterBeingMoved = FALSE;
        sCursorArea = CURSOR_AREA_IN_BOX;
        sCursorPosition = 0;
        sMovingItemId = 0;
        gMain = {};
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ResetCritterStorageSystem();
    }
    void TearDown() override
    {
        storage_world::gBeforeFrame = nullptr;
        gStorage = nullptr;
        gMain = {};
        PartyTest::TearDown();
    }

    // A level 10 creature of the plain species in the party slot.
    static void PutInParty(u8 slot, bool egg = false, u16 item = 0, u16 move = 0)
    {
        CreateCritter(&gPlayerParty[slot], critter_world::kPlain, 10, 0, TRUE, 0x300u + slot, OT_ID_PLAYER_ID, 0);
        if (egg)
        {
            u8 isEgg = TRUE;
            SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_IS_EGG, &isEgg);
        }
        if (item != 0)
            SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, &item);
        if (move != 0)
            GiveMoveToCritter(&gPlayerParty[slot], move);
        gPlayerPartyCount = CalculatePlayerPartyCount();
    }

    // The storage screen opened with the option and run until the main task
    // waits for input.
    static void OpenScreen(u8 option)
    {
        EnterCritterStorage(option);
        ASSERT_GE(storage_world::FramesUntil([] {
                      return gStorage != nullptr && gTasks[gStorage->taskId].func == Task_CritterStorageMain;
                  }),
                  0);
    }

    static TaskFunc ScreenTask() { return gStorage != nullptr ? gTasks[gStorage->taskId].func : nullptr; }

    // The box position of the creature whose item the hand takes (TakeIntoHand).
    static constexpr u8 kHandItemPos = IN_BOX_COUNT - 1;

    // Before the screen opens: a creature holding the item at kHandItemPos of
    // the current box, so that the item shows on it.
    static void PutHandItemInBox(u16 item)
    {
        PutInBox(StorageGetCurrentBox(), kHandItemPos, critter_world::kPlain);
        SetBoxCritterData(GetBoxedCritterPtr(StorageGetCurrentBox(), kHandItemPos), CRITTER_FIELD_HELD_ITEM, &item);
    }

    // With the items screen open: the hand arrives on that creature (its item
    // shows) and takes the item as the take entry does; the cursor goes back
    // where it was.
    static void TakeIntoHand()
    {
        const auto area = sCursorArea;
        const auto position = sCursorPosition;
        sCursorArea = CURSOR_AREA_IN_BOX;
        sCursorPosition = kHandItemPos;
        TryLoadItemIconAtPos(CURSOR_AREA_IN_BOX, kHandItemPos);
        TrySetDisplayCritterData();
        Item_FromCritterToMoving(CURSOR_AREA_IN_BOX, kHandItemPos);
        sCursorArea = area;
        sCursorPosition = position;
        TrySetDisplayCritterData();
    }
};

}   // namespace orvane_test
