// Field moves: the set-ups the party menu asks, Softboiled's tasks, cutting
// grass, Sweet Scent's wait and failure, and the map-change callback's
// choice of the preview, the cave entry and the cave exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_moves.h"
#include "frontend/map_preview_screen.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_field_moves.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "field_call_trace.h"
#include "field_effect_watch.h"
#include "party_menu_windows_support.h"
#include "printed_texts.h"

namespace {

using avatar_world::kFirstFreeMetatile;
using avatar_world::SetCell;

// The tests place grass and objects relative to this square. The three by three block around it
// spans x 19 to 21 and y 15 to 17, so a tile at kStart.x + 2, which is 22, lies just outside.
constexpr Coords16 kStart = {20, 16};
constexpr u16 kGrass = kFirstFreeMetatile + 1;
constexpr u16 kCutGrass = kFirstFreeMetatile + 2;

using field_call_trace::gCalls;
using field_call_trace::Record;

// Metatile kGrass has the grass terrain, kCutGrass is what cutting leaves.
void InstallGrass()
{
    // The mask covers bits 9 to 13 of the attributes. Clearing them before the OR makes that field
    // exactly 1 whatever it held before, and leaves the other attribute bits as they were.
    gTilesetMetatileAttributes[kGrass] = (gTilesetMetatileAttributes[kGrass] & ~0x3E00u) | (1u << 9);
    gTilesetMetatileAttributes[kCutGrass] &= ~0x3E00u;
    sCutGrassMetatileMapping[0] = 0x0100;   // a pair that matches nothing here
    sCutGrassMetatileMapping[1] = 0x0101;
    // The list is read in pairs, the grass first and its replacement right after it. The pair that
    // counts stands second, so a lookup that tried just the first pair would fail the cutting
    // tests.
    sCutGrassMetatileMapping[2] = kGrass;
    sCutGrassMetatileMapping[3] = kCutGrass;
    // 0xFFFF stands where the next grass id would be and closes the list.
    sCutGrassMetatileMapping[4] = 0xFFFF;
}

// The elevation goes into the top four bits of the map entry, above the metatile id: elevation 3
// stores kGrass | 0x3000. The entry is replaced whole, so nothing the square held before survives.
void PutGrass(s16 x, s16 y, u8 elevation)
{
    MapGridSetMetatileEntryAt(x, y, (u16)(kGrass | (elevation << 12)));
}

// Puts the avatar at kStart facing south in the installed test world, with grass defined but none
// laid down. The call trace and the effect watch are global hooks, so TearDown has to undo what
// SetUp installs or they would reach into later tests.
class FieldMoves : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        avatar_world::InstallAvatarWorld();
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        InstallGrass();
        gCalls.clear();
        gFieldCallTrace = Record;
        gFieldCallback2 = nullptr;
        gPostMenuFieldCallback = nullptr;
        // Slot 1 and not 0, so that a slot number handed to a script can be told from a variable
        // that was just zeroed.
        gPartyMenu.slotId = 1;
        FieldEffectActiveListClear();
        field_effect_watch::Watch();
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        field_effect_watch::Restore();
    }

    // The entry of map A in the header table, for tests whose code looks the map up there. The
    // set-up cases change gMapHeader directly instead.
    static MapHeader &HeaderA() { return gMapHeaders[field_world::kHeaderIndex[0]]; }
};

// --- Set-ups ---

TEST_F(FieldMoves, SetUpsAnswerByWhatIsAroundThePlayer)
{
    // Both functions are plain pointers: arrange changes the freshly reset world, then setUp is
    // asked once. The lambdas around the set-ups turn their bool8 into the bool that is compared.
    struct Case
    {
        const char *name;
        bool (*setUp)(void);
        void (*arrange)(void);
        bool expected;
    };
    // Static constants can be used in a lambda without a capture. A lambda that captured them
    // would not convert to the plain function pointers of Case.
    static constexpr s16 x = kStart.x, y = kStart.y;
    const Case cases[] = {
        {"cut: grass beside at the player's elevation", [] { return (bool)SetUpFieldMove_Cut(); },
         [] { PutGrass(x + 1, y - 1, 3); }, true},
        {"cut: grass beside at another elevation", [] { return (bool)SetUpFieldMove_Cut(); },
         [] { PutGrass(x + 1, y - 1, 4); }, false},
        {"cut: grass two tiles away", [] { return (bool)SetUpFieldMove_Cut(); }, [] { PutGrass(x + 2, y, 3); },
         false},
        {"cut: in front of the sealed door", [] { return (bool)SetUpFieldMove_Cut(); },
         [] {
             // No grass is laid for this case, so the acceptance has to come from the saved map
             // and position together with the facing direction.
             gSaveBlock1Ptr->location.mapGroup = 3;
             gSaveBlock1Ptr->location.mapNum = 61;
             gSaveBlock1Ptr->pos.x = 24;
             gSaveBlock1Ptr->pos.y = 25;
             PlayerAvatarObject()->facingDirection = DIR_NORTH;
         },
         true},
        {"flash: a cave without the flag", [] { return (bool)SetUpFieldMove_Flash(); },
         [] { gMapHeader.cave = 1; }, true},
        {"flash: a cave with the flag", [] { return (bool)SetUpFieldMove_Flash(); },
         [] {
             gMapHeader.cave = 1;
             FlagSet(FLAG_SYS_FLASH_ACTIVE);
         },
         false},
        {"flash: not a cave", [] { return (bool)SetUpFieldMove_Flash(); }, [] { gMapHeader.cave = 0; }, false},
        {"strength: a boulder in front", [] { return (bool)SetUpFieldMove_Strength(); },
         [] { SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_STRENGTH_BOULDER, 0, 20, x, y + 1, 3); }, true},
        {"strength: a boulder in front while surfing", [] { return (bool)SetUpFieldMove_Strength(); },
         [] {
             // The same boulder on the same tile as in the accepted case before. The avatar flags
             // are all that differs, so the refusal is due to surfing.
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_STRENGTH_BOULDER, 0, 20, x, y + 1, 3);
             gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_SURFING;
         },
         false},
        {"strength: nothing in front", [] { return (bool)SetUpFieldMove_Strength(); }, [] {}, false},
        {"rock smash: a boulder is not a rock", [] { return (bool)SetUpFieldMove_RockSmash(); },
         [] { SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_STRENGTH_BOULDER, 0, 20, x, y + 1, 3); }, false},
        {"teleport: on a route", [] { return (bool)SetUpFieldMove_Teleport(); },
         [] { gMapHeader.mapType = MAP_TYPE_ROUTE; }, true},
        {"teleport: in a cave", [] { return (bool)SetUpFieldMove_Teleport(); },
         [] { gMapHeader.mapType = MAP_TYPE_UNDERGROUND; }, false},
        {"teleport: indoors", [] { return (bool)SetUpFieldMove_Teleport(); },
         [] { gMapHeader.mapType = MAP_TYPE_INDOOR; }, false},
        {"dig: a map one can escape", [] { return (bool)SetUpFieldMove_Dig(); },
         [] { gMapHeader.allowEscaping = TRUE; }, true},
        {"dig: a map one cannot escape", [] { return (bool)SetUpFieldMove_Dig(); },
         [] { gMapHeader.allowEscaping = FALSE; }, false},
        {"sweet scent: always", [] { return (bool)SetUpFieldMove_SweetScent(); }, [] {}, true},
    };
    for (const Case &c : cases)
    {
        // The save flags outlive a case. Without this the flash flag set by one case would still
        // be on for the ones after it.
        memset(&gSaveBlock1.flags, 0, sizeof(gSaveBlock1.flags));
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        // Pins the elevation the grass cases count on: grass put at 3 matches the player, grass
        // put at 4 does not.
        PlayerAvatarObject()->currentElevation = 3;
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_ON_FOOT;
        // An accepted case leaves both callbacks set. Clearing them here lets the checks below
        // show what this case's set-up did, and lets a refused one prove that it left them alone.
        gFieldCallback2 = nullptr;
        gPostMenuFieldCallback = nullptr;
        // Comes after the whole reset, which would otherwise overwrite the flags, header fields
        // and objects the case arranges.
        c.arrange();
        EXPECT_EQ(c.setUp(), c.expected) << c.name;
        // Only an accepted move leaves the callbacks for the return to the field.
        EXPECT_EQ(gFieldCallback2 == FieldCallback_PrepareFadeInFromMenu, c.expected) << c.name;
        EXPECT_EQ(gPostMenuFieldCallback != nullptr, c.expected) << c.name;
    }
    // Strength names the chosen creature for the script.
    avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
    SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_STRENGTH_BOULDER, 0, 20, x, y + 1, 3);
    gSpecialVar_Result = 0;
    ASSERT_TRUE(SetUpFieldMove_Strength());
    // 1 is the party slot chosen in SetUp, and 20 is the local id the boulder was spawned with.
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_EQ(gSpecialVar_LastTalked, 20);
}

// --- Softboiled ---

void SetHp(u8 slot, u16 hp)
{
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HP, &hp);
}

u16 MaxHp(u8 slot)
{
    return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MAX_HP, nullptr);
}

// Adds an open party menu and three creatures to the field fixture. The tests call the function of
// mTask themselves instead of running all tasks, so they can look at the state between two steps.
class Softboiled : public FieldMoves
{
protected:
    void SetUp() override
    {
        FieldMoves::SetUp();
        // The party menu's screen, where the prompts and messages show.
        party_world::Install();
        party_windows::Install();
        party_world::SetText(gText_CantBeUsedOnCrtr, "CANT USE");
        party_windows::sOpening = party_windows::Opening{};
        party_windows::OpenMenu(40);
        for (u8 i = 0; i < 3; i++)
            gPlayerParty[i] = critter_world::MakeCritter(critter_world::kPlain, 50);
        // Slots 0 to 2 hold creatures. The user is slot 0 and the target slot 1 unless a test
        // changes them.
        gPlayerPartyCount = 3;
        ResetTasks();
        // A task that does nothing gives the menu code a valid id to work on. It must be created
        // after ResetTasks, which would discard it.
        mTask = CreateTask(TaskDummy, 0);
        gPartyMenu.slotId = 0;
        gPartyMenu.slotId2 = 1;
    }
    void TearDown() override
    {
        sPartyMenuInternal = nullptr;
        FieldMoves::TearDown();
    }
    std::vector<u8> Prompt() const { return party_windows::PromptShown(prints); }
    std::vector<u8> TextBox() const { return party_windows::TextBoxShown(prints); }
    orvane_test::PrintLog prints;
    // Runs the HP change task until it hands over to its follow-up.
    void RunHpChange()
    {
        // Stops as soon as the task's function changes, with the follow-up installed but not yet
        // run; the tests call it themselves. The limit keeps a change that does not finish from
        // hanging the test.
        for (int frame = 0; frame < 1000 && gTasks[mTask].func == Task_PartyMenuModifyHP; frame++)
            gTasks[mTask].func(mTask);
    }
    u8 mTask = 0;
};

TEST_F(Softboiled, TheUserNeedsMoreThanAFifthOfItsHitPoints)
{
    // The division rounds down. A maximum of 123 would give 24, so 24 hit points are refused and
    // 25 are enough.
    u16 fifth = (u16)(MaxHp(1) / 5);
    ASSERT_GT(fifth, 0);
    gPartyMenu.slotId = 1;
    SetHp(1, fifth);
    EXPECT_FALSE(SetUpFieldMove_SoftBoiled());
    SetHp(1, (u16)(fifth + 1));
    EXPECT_TRUE(SetUpFieldMove_SoftBoiled());
}

TEST_F(Softboiled, AFifthGoesFromTheUserToTheTargetAndTheTargetIsSelectedAfter)
{
    // At 1 hit point the target has room for the whole fifth, so its gain is not cut short at the
    // maximum.
    SetHp(1, 1);
    // The maximum is taken as the user's starting value, so the sums below rely on MakeCritter
    // giving a creature at full hit points.
    u16 userHp = MaxHp(0);
    u16 fifth = (u16)(MaxHp(0) / 5);
    ChooseCritterForSoftboiled(mTask);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_SOFTBOILED_TARGET);
    EXPECT_EQ(Prompt(), party_windows::PromptText(5));
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
    // Choosing a target starts on the user's own slot, which is why the test has to set slotId2 to
    // 1 again below.
    EXPECT_EQ(gPartyMenu.slotId2, 0);

    gPartyMenu.slotId2 = 1;   // the input task's choice
    Task_TryUseSoftboiledOnPartyCritter(mTask);
    // Points into the task's own data, so the checks after each phase read the current values
    // through the same pointer.
    const s16 *data = gTasks[mTask].data;
    EXPECT_EQ(gTasks[mTask].func, Task_PartyMenuModifyHP);   // the user's loss
    EXPECT_EQ(data[HP_TASK_SLOT], 0);
    // The sign gives the direction and the count the size. With a fifth of 24 the user loses 24
    // steps of one hit point, then the target gains 24 steps of one.
    EXPECT_EQ(data[HP_TASK_STEP], -1);
    EXPECT_EQ(data[HP_TASK_STEPS_LEFT], fifth);
    RunHpChange();
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr), (u32)(userHp - fifth));
    gTasks[mTask].func(mTask);   // the follow-up: the target's gain
    EXPECT_EQ(gTasks[mTask].func, Task_PartyMenuModifyHP);
    EXPECT_EQ(data[HP_TASK_SLOT], 1);
    EXPECT_EQ(data[HP_TASK_STEP], 1);
    EXPECT_EQ(data[HP_TASK_STEPS_LEFT], fifth);
    RunHpChange();
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_HP, nullptr), (u32)(1 + fifth));

    gTasks[mTask].func(mTask);   // the message
    EXPECT_EQ(TextBox(), orvane_test::UpToEos(gStringVar4));
    ASSERT_TRUE(IsPartyMenuTextPrinterActive());
    // Kept so that the next call can be shown to stay in the same function while the printer is
    // busy.
    TaskFunc finish = gTasks[mTask].func;
    finish(mTask);
    EXPECT_EQ(gTasks[mTask].func, finish);   // waits for the printer
    // The printer is a task of its own. Calling mTask alone would not advance it, so it is looked
    // up and run by hand.
    u8 printTask = FindTaskIdByFunc(Task_PrintAndWaitForText);
    ASSERT_NE(printTask, TASK_NONE);
    gTasks[printTask].func(printTask);   // nothing left to print: it ends
    EXPECT_FALSE(IsPartyMenuTextPrinterActive());
    finish(mTask);
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
    // The menu cursor has moved from the user, slot 0, to the creature that was healed.
    EXPECT_EQ(gPartyMenu.slotId, 1);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
    EXPECT_EQ(Prompt(), party_windows::PromptText(PM_MSG_CHOOSE_CRITTER));
}

TEST_F(Softboiled, AFaintedFullOrSelfTargetIsRefusedAndCancelGoesBack)
{
    struct Case
    {
        const char *name;
        s8 target;
        u16 targetHp;   // 0xFFFF: full
    };
    // Each target fails for one reason. The user itself is set to 1 hit point, neither fainted nor
    // full, so just the check for the same slot can refuse it.
    const Case refusals[] = {{"fainted", 1, 0}, {"full", 1, 0xFFFF}, {"itself", 0, 1}};
    for (const Case &c : refusals)
    {
        gPartyMenu.slotId = 0;
        gPartyMenu.slotId2 = c.target;
        SetHp((u8)c.target, c.targetHp == 0xFFFF ? MaxHp((u8)c.target) : c.targetHp);
        Task_TryUseSoftboiledOnPartyCritter(mTask);
        EXPECT_NE(gTasks[mTask].func, Task_PartyMenuModifyHP) << c.name;
        EXPECT_EQ(TextBox(), orvane_test::Text("CANT USE")) << c.name;
        u8 printTask = FindTaskIdByFunc(Task_PrintAndWaitForText);
        ASSERT_NE(printTask, TASK_NONE) << c.name;
        // The same wait as after a successful use: the task stays in this function until the print
        // task has ended, then goes back to the input.
        TaskFunc next = gTasks[mTask].func;
        next(mTask);
        EXPECT_EQ(gTasks[mTask].func, next) << c.name;   // waits for the message
        gTasks[printTask].func(printTask);
        gTasks[mTask].func(mTask);
        EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput) << c.name;
        // A refusal returns to the prompt for a target, not to the ordinary one, so another
        // creature can be picked.
        EXPECT_EQ(Prompt(), party_windows::PromptText(5)) << c.name;
    }
    // Slot 7 lies beyond the three creatures and stands for leaving the choice. It ends the move
    // without a refusal and restores the ordinary action and prompt.
    gPartyMenu.slotId2 = 7;
    gPartyMenu.action = PM_ACTION_SOFTBOILED_TARGET;
    Task_TryUseSoftboiledOnPartyCritter(mTask);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
    EXPECT_EQ(Prompt(), party_windows::PromptText(PM_MSG_CHOOSE_CRITTER));
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
}

// --- Cutting grass ---

TEST_F(FieldMoves, CuttingGrassReplacesTheSquaresGrassAtThePlayersElevationAndCleansUp)
{
    // Static, as are the counters below, so that the lambdas handed to the frame loop can use them
    // without a capture.
    static bool sFullPool;
    for (bool full : {false, true})
    {
        sFullPool = full;
        static int sEnded;
        static int sFrame;
        // -1 means the effect is still running. The hook stores the first frame without it, and
        // later frames leave that number alone.
        sEnded = -1;
        sFrame = 0;
        // The count goes up before the check, so the first frame is number 1. An effect already
        // gone by then gives sEnded 1.
        avatar_world::gAfterEachFrame = [] {
            sFrame++;
            if (sEnded < 0 && !FieldEffectActiveListContains(FLDEFF_CUT_GRASS))
                sEnded = sFrame;
        };
        std::vector<avatar_world::AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, {}, 60, [] {
            PutGrass(kStart.x - 1, kStart.y - 1, 3);
            PutGrass(kStart.x + 1, kStart.y + 1, 3);
            PutGrass(kStart.x, kStart.y + 1, 4);   // another elevation
            PutGrass(kStart.x + 2, kStart.y, 3);   // outside the square
            if (sFullPool)
                while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) < MAX_SPRITES)
                {
                }
            // Locked beforehand, so the unlocked state on the last frame shows that the effect
            // itself releases the controls.
            LockPlayerFieldControls();
            // The effect is started here without its set-up, so the elevation is supplied by hand.
            // It selects the two corners put at 3 and passes over the square put at 4.
            gPlayerFacingPosition.elevation = 3;
            FieldEffectStart(FLDEFF_CUT_GRASS);
        });
        // The hook is global and would go on counting in later walks.
        avatar_world::gAfterEachFrame = nullptr;
        EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x - 1, kStart.y - 1), kCutGrass) << full;
        EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x + 1, kStart.y + 1), kCutGrass) << full;
        EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x, kStart.y + 1), kGrass) << full;
        EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x + 2, kStart.y), kGrass) << full;
        EXPECT_FALSE(f.back().locked) << full;
        // The blades fly for 29 frames and the last cleans up; with no blade
        // made the effect ends at once.
        if (full)
            EXPECT_EQ(sEnded, 1);
        else
            EXPECT_EQ(sEnded, 1 + 30);
    }
}

// --- Sweet Scent ---

TEST_F(FieldMoves, SweetScentWaitsSixtyFourFramesAfterTheFadeAndRestoresThePalettesWhenNothingComes)
{
    // The frame hook moves through three stages: the tint has started, the fade to it is done, the
    // fade back has begun. Each frame number is stored once, and -1 marks a stage not reached yet.
    static int sFrame, sFadeDone, sFadeBack;
    static bool sStarted;
    sFrame = 0;
    sFadeDone = sFadeBack = -1;
    sStarted = false;
    avatar_world::gAfterEachFrame = [] {
        sFrame++;
        // The hook drives the palette fade itself, before it looks at gPaletteFade.active, so each
        // reading belongs to the frame just counted.
        UpdatePaletteFade();
        TransferPlttBuffer();
        if (!sStarted)
        {
            // The tint counts as started when the effect has left the list and a fade runs.
            // Returning here matters: until then an idle fade would be taken for a finished one.
            sStarted = !FieldEffectActiveListContains(FLDEFF_SWEET_SCENT) && gPaletteFade.active;
            return;
        }
        // With the fade done on frame 100, the fade back would first be seen on frame 165: 64
        // frames of waiting and the one on which it starts.
        if (sFadeDone < 0 && !gPaletteFade.active)
            sFadeDone = sFrame;
        else if (sFadeDone >= 0 && sFadeBack < 0 && gPaletteFade.active)
            sFadeBack = sFrame;
    };
    // The 400 frames have to cover the banner, both fades and the wait between them, since the
    // palettes are compared after the walk.
    avatar_world::Walk(kStart, DIR_SOUTH, {}, 400, [] {
        // Filling the buffers with the entry's own index, kept to 15 bits, gives neighbouring
        // entries different colours, so one left tinted or restored from the wrong place shows up.
        for (u32 i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = (u16)(i & 0x7FFF);
        ResetPaletteFade();
        // The effect is started directly, so the slot of the creature to show is passed by hand.
        gFieldEffectArguments[0] = 1;
        FieldEffectStart(FLDEFF_SWEET_SCENT);
    });
    avatar_world::gAfterEachFrame = nullptr;
    ASSERT_TRUE(sStarted);
    ASSERT_GT(sFadeDone, 0);
    // 64 frames of waiting after the fade to red, then the try; nothing in
    // the test world answers the scent, so the palettes fade back.
    EXPECT_EQ(sFadeBack - sFadeDone, 65);
    EXPECT_FALSE(gPaletteFade.active);
    // (Background palettes 14 and 15 hold the menu palette the banner
    // reloads.)
    for (u32 i = 0; i < 14 * 16; i++)
        EXPECT_EQ(gPlttBufferUnfaded[i], (u16)(i & 0x7FFF)) << i;
}

// --- Map changes ---

void SavedCallback(void)
{
}

// What one map change looked like from outside, enough to tell a preview, a cave entry, a cave
// exit and a plain change apart.
struct ChangeMapRun
{
    int frames;       // until the saved callback is installed
    u16 firstBlend;   // the blend control after the first frame
    int previews;     // preview screens shown
};

constexpr u8 kPreviewMapBlock = 7;

// Starts a map change and plays the main callback, the vertical-blank callback and the queued
// copies frame by frame until the saved callback is back. The keys are held for the whole run.
// After 400 frames it gives up, so the caller has to check gMain.callback2 itself.
ChangeMapRun RunChangeMap(u16 heldKeys)
{
    gMain.savedCallback = SavedCallback;
    gMain.heldKeys = heldKeys;
    gCalls.clear();
    // Called once outside the loop. When no effect is picked the saved callback is already in
    // place here, the loop does not run, and frames and firstBlend stay 0.
    CB2_DoChangeMap();
    ChangeMapRun run{0, 0, 0};
    // A preview screen sets layer 0 up from its own template: a map block
    // the field does not use tells it.
    sMapPreviewBgTemplate[0] = BgTemplate{};
    sMapPreviewBgTemplate[0].mapBaseIndex = kPreviewMapBlock;
    bool previewShown = false;
    for (; run.frames < 400 && gMain.callback2 != SavedCallback; run.frames++)
    {
        gMain.callback2();
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        ProcessDma3Requests();   // the vertical blank's own copies
        // Read on the first frame alone, since the effect may change the register as it goes on.
        if (run.frames == 0)
            run.firstBlend = GetGpuReg(REG_OFFSET_BLDCNT);
        // Once seen, the preview stays noted, even when layer 0 is set up differently later in the
        // run.
        previewShown |= GetBgAttribute(0, BG_ATTR_MAPBASEINDEX) == kPreviewMapBlock;
    }
    run.previews = previewShown ? 1 : 0;
    gMain.heldKeys = 0;
    return run;
}

TEST_F(FieldMoves, TheMapChangePicksThePreviewTheCaveEntryOrTheCaveExit)
{
    // Map A is the current map, map B the one the warp came from.
    gSaveBlock1Ptr->location.mapGroup = field_world::kGroup;
    gSaveBlock1Ptr->location.mapNum = field_world::kMapA;
    // Map B is where the player comes from, so in the cases below its type is the "from" side and
    // that of map A the "to" side.
    gLastUsedWarp = WarpData{field_world::kGroup, field_world::kMapB, 0, 0, 0, 0};
    MapHeader &a = HeaderA();
    MapHeader &b = gMapHeaders[field_world::kHeaderIndex[1]];
    // With both maps in the same section no preview is due, which leaves the choice between entry,
    // exit and neither.
    b.regionMapSectionId = a.regionMapSectionId;
    struct Case
    {
        const char *name;
        u8 from, to;
        bool enter, exit;
    };
    // What counts is crossing between cave and outside. Going from cave to cave ends in a cave
    // too, yet is no entry, and leaving a building is no exit.
    const Case cases[] = {
        {"a route into a cave", MAP_TYPE_ROUTE, MAP_TYPE_UNDERGROUND, true, false},
        {"a cave onto a route", MAP_TYPE_UNDERGROUND, MAP_TYPE_ROUTE, false, true},
        {"a building onto a route", MAP_TYPE_INDOOR, MAP_TYPE_ROUTE, false, false},
        {"a cave into a cave", MAP_TYPE_UNDERGROUND, MAP_TYPE_UNDERGROUND, false, false},
    };
    for (const Case &c : cases)
    {
        // The pair of types is first checked on its own, then put into the two headers and run
        // through the whole map change.
        EXPECT_EQ((bool)MapTransitionIsEnter(c.from, c.to), c.enter) << c.name;
        EXPECT_EQ((bool)MapTransitionIsExit(c.from, c.to), c.exit) << c.name;
        // Sets the registers up afresh, so the blend control read in this case is not one left by
        // the case before.
        InitGpuRegManager();
        b.mapType = c.from;
        a.mapType = c.to;
        ChangeMapRun run = RunChangeMap(0);
        EXPECT_EQ(gMain.callback2, &SavedCallback) << c.name;
        EXPECT_EQ(run.previews, 0) << c.name;
        if (c.enter)
        {
            // Both effects last more than 16 frames, so length does not tell them apart. The blend
            // control does: 0 after the first frame for the entry, 0x3E41 for the exit.
            EXPECT_EQ(run.firstBlend, 0) << c.name;
            EXPECT_GT(run.frames, 16) << c.name;
        }
        else if (c.exit)
        {
            EXPECT_EQ(run.firstBlend, 0x3E41) << c.name;
            EXPECT_GT(run.frames, 16) << c.name;
        }
        else
        {
            EXPECT_EQ(run.frames, 0) << c.name;
        }
    }

    // A section with a preview shows it first, then the cave entry; holding
    // B ends the preview early.
    b.mapType = MAP_TYPE_ROUTE;
    a.mapType = MAP_TYPE_UNDERGROUND;
    a.regionMapSectionId = 127;   // a cave preview whose world-map flag is clear: 120 frames
    // The two sections must differ for the preview to show. 127 + 1 is 128, which still fits the
    // u8.
    b.regionMapSectionId = (u8)(a.regionMapSectionId + 1);
    ChangeMapRun waited = RunChangeMap(0);
    // The same maps and sections again, with just the held key changed, so the shorter run is due
    // to B.
    ChangeMapRun skipped = RunChangeMap(B_BUTTON);
    EXPECT_EQ(waited.previews, 1);
    // B shortens the preview but does not suppress it: the screen still appears.
    EXPECT_EQ(skipped.previews, 1);
    EXPECT_EQ(gMain.callback2, &SavedCallback);
    EXPECT_GT(waited.frames, 120);
    // More than 100 frames must be saved, so most of the 120 frame wait has to go, not just a few
    // frames at its end.
    EXPECT_LT(skipped.frames + 100, waited.frames);
}

}   // namespace

namespace {

// --- Field poison and the underwater banner ---

TEST(FieldPoison, TheMosaicGrowsToFiveAndShrinksBackThenTheTaskEnds)
{
    // This test has no fixture, so it clears the tasks and sets up the registers itself.
    ResetTasks();
    InitGpuRegManager();
    FldEffPoison_Start();
    std::vector<int> sizes;
    for (int frame = 0; frame < 40 && FldEffPoison_IsActive(); frame++)
    {
        RunTasks();
        // The low four bits hold the horizontal size for backgrounds. Reading after RunTasks also
        // records the frame on which the task ends.
        sizes.push_back(GetGpuReg(REG_OFFSET_MOSAIC) & 0xF);
    }
    // Five frames up, five down to 0, and one more at 0 on which the task ends: eleven in all,
    // well inside the limit of 40.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0};
    EXPECT_EQ(sizes, expected);
    EXPECT_FALSE(FldEffPoison_IsActive());
    // Compares the whole register, so the sizes the mask above leaves out must be back to 0 as
    // well.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), 0);
}

TEST_F(FieldMoves, UnderwaterTheBannerStartsWithoutTheSummonPose)
{
    struct Case
    {
        u8 mapType;
        bool pose;   // the avatar took the start-animation action first
    };
    const Case cases[] = {{MAP_TYPE_UNDERWATER, false}, {MAP_TYPE_ROUTE, true}};
    for (const Case &c : cases)
    {
        // Static so that the start lambda can read the type without a capture.
        static u8 sType;
        sType = c.mapType;
        // Drops the starts noted in the case before, so the count below belongs to this map type.
        field_effect_watch::Forget();
        // Three frames are enough for the banner under water and too few for the pose to finish on
        // a route, so there the banner must not have started yet.
        std::vector<avatar_world::AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, {}, 3, [] {
            HeaderA().mapType = sType;
            CreateFieldEffectShowCritter();
        });
        bool banner = field_effect_watch::Started(59) > 0;
        // Underwater the banner starts on the first frame; elsewhere the
        // avatar first takes its pose.
        EXPECT_EQ(banner, !c.pose) << (int)c.mapType;
        EXPECT_EQ(f.front().action == 69, c.pose) << (int)c.mapType;
        // The controls are locked from the first frame in both cases, whether or not a pose comes
        // first.
        EXPECT_TRUE(f.front().locked) << (int)c.mapType;
    }
}

}   // namespace
