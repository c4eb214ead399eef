// The wireless communication status screen: a full-screen view that listens
// to the wireless players around (through the group search's listening task)
// and shows how many trade, battle, stay in the union room, and in total,
// reprinting the counts whenever they change. A or B returns to the map.
#include "link/wireless_status_screen.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/wireless.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/union_room_lists.h"
#include "overworld/overworld.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

// Set-up, frame loop and exit are separate main callbacks, while Task_WirelessCommunicationScreen
// walks through states 0 to 5, from printing the labels to fading out. In state 3 each run
// recounts the players held by the listening task and prints the numbers if something changed.
// sStatusScreen holds the counts and both task ids and lives from set-up until FreeScreen. The two
// layer tilemaps are heap blocks of their own, which FreeScreen finds again through the background
// code.
PC_ASSET_DATA(ActivityGroupInfo, sActivityGroupInfo, WCSS_ACTIVITY_GROUP_ROWS);
PC_ASSET_DATA(BgTemplate, sWcssBgTemplates, 2);
PC_ASSET_DATA(u32, sWcssBgTiles_Gfx, WCSS_BG_GFX_WORDS);
PC_ASSET_DATA(u32, sWcssBgTiles_Tilemap, WCSS_BG_TILEMAP_WORDS);
PC_ASSET_DATA(WindowTemplate, sWcssWindowTemplates, WCSS_WINDOW_COUNT);
PC_ASSET_DATA(u16, sWcssPalettes, WCSS_PALETTE_COUNT * 16);
PC_ASSET_DATA(u8, gText_WirelessCommunicationStatus, WCSS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PeopleTrading, WCSS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PeopleBattling, WCSS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PeopleInUnionRoom, WCSS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PeopleCommunicating, WCSS_TEXT_CAPACITY);

// PrintHeaderTexts relies on this order: entry 0 is the title, 1 to 3 are the group rows and 4 is
// the total.
static const u8 *const sHeaderTexts[WCSS_HEADER_TEXT_COUNT] = {
    gText_WirelessCommunicationStatus, gText_PeopleTrading, gText_PeopleBattling, gText_PeopleInUnionRoom,
    gText_PeopleCommunicating};

// {background, foreground, shadow} by colour set.
static const u8 sTextColors[][3] = {{0, 2, 3}, {0, 1, 3}, {0, 4, 5}, {0, 7, 6}, {0, 1, 2}};

WirelessStatusScreen *sStatusScreen;

#define WCSS_FONT FONT_NORMAL_COPY_2
#define WCSS_TITLE_WIDTH 192
#define WCSS_TILEMAP_SIZE 0x800
#define WCSS_COLOR_CYCLE_FRAMES 5
#define WCSS_COLOR_CYCLE_STEPS 14
#define WCSS_DATA_STATE 0
#define WCSS_DATA_CYCLE_TIMER 7
#define WCSS_DATA_CYCLE_STEP 8

// The windows as templates, with the end entry the pool needs.
static WindowTemplate sWcssWindows[WCSS_WINDOW_COUNT + 1];

// Sprites and palettes reach the hardware only here, during vertical blank, while the frame loop
// just prepares their buffers.
static void VBlankCB_WirelessCommunicationScreen(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Only schedules the set-up, which runs as the next main callback; the return value is 0 in every
// case.
u16 ShowWirelessCommunicationScreen(void)
{
    SetMainCallback2(CB2_InitWirelessCommunicationScreen);
    return 0;
}

static void FreeScreen(void)
{
    // The layer tiles' decompression buffer goes too, or each visit would
    // leave it on the heap.
    FreeTempTileDataBuffersIfPossible();
    FreeAllWindowBuffers();
    for (u8 bg = 0; bg < 2; bg++)
    {
        // The pointer has to be fetched before the buffer is unset, as no other record of the
        // block is kept.
        void *tilemap = GetBgTilemapBuffer(bg);
        if (tilemap != nullptr)
        {
            UnsetBgTilemapBuffer(bg);
            Free(tilemap);
        }
    }
    Free(sStatusScreen);
    sStatusScreen = nullptr;
}

// All three blocks are allocated before any background, window or task is touched, so a failure
// can go straight back with nothing else to undo.
void CB2_InitWirelessCommunicationScreen(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    sStatusScreen = (WirelessStatusScreen *)AllocZeroed(sizeof(WirelessStatusScreen));
    void *tilemap1 = Alloc(WCSS_TILEMAP_SIZE);
    void *tilemap0 = Alloc(WCSS_TILEMAP_SIZE);
    if (sStatusScreen == nullptr || tilemap1 == nullptr || tilemap0 == nullptr)
    {
        // No room for the screen: straight back to the map.
        Free(tilemap0);
        Free(tilemap1);
        Free(sStatusScreen);
        sStatusScreen = nullptr;
        SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
        return;
    }
    // The handler is removed while sprites, palettes and backgrounds are reset, and a new one is
    // installed only after those resets.
    SetVBlankCallback(nullptr);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sWcssBgTemplates, 2);
    SetBgTilemapBuffer(1, tilemap1);
    SetBgTilemapBuffer(0, tilemap0);
    DecompressAndCopyTileDataToVram(1, sWcssBgTiles_Gfx, 0, 0, 0);
    CopyToBgTilemapBuffer(1, sWcssBgTiles_Tilemap, 0, 0);
    memcpy(sWcssWindows, sWcssWindowTemplates, sizeof(WindowTemplate) * WCSS_WINDOW_COUNT);
    sWcssWindows[WCSS_WINDOW_COUNT] = DUMMY_WIN_TEMPLATE;
    InitWindows(sWcssWindows);
    DeactivateAllTextPrinters();
    ResetPaletteFade();
    ResetSpriteData();
    ResetTasks();
    ScanlineEffect_Stop();
    sq4SoundVSyncOn();
    SetVBlankCallback(VBlankCB_WirelessCommunicationScreen);
    // Both tasks are created after ResetTasks, which would otherwise remove them. The listening
    // task's id is kept so that its player list can be read and the task stopped later.
    sStatusScreen->taskId = CreateTask(Task_WirelessCommunicationScreen, 0);
    sStatusScreen->wlxTaskId = CreateTask_ListenToWireless();
    // The block is zeroed, so without this an empty room would equal the previous counts and the
    // zeros might never be printed. The 1 makes the first comparison differ.
    sStatusScreen->prevGroupCounts[WCSS_GROUP_TOTAL] = 1;
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    ChangeBgX(1, 0, BG_COORD_SET);
    ChangeBgY(1, 0, BG_COORD_SET);
    LoadPalette(sWcssPalettes, 0, 0x20);
    // Colour index 0xF0 is the start of palette 15, the one the fill of layer 0 below selects.
    LoadPalette(gStandardMenuPalette, 0xF0, 0x20);
    DynamicPlaceholderTextUtil_Reset();
    FillBgTilemapBufferRect(0, 0, 0, 0, 32, 32, 15);
    CopyBgTilemapBufferToVram(1);
    SetMainCallback2(CB2_RunWirelessCommunicationScreen);
    // One full frame is run here already, so the task prints the labels before the regular loop
    // takes over.
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_RunWirelessCommunicationScreen(void)
{
    // While a background copy is pending the whole frame is skipped, tasks included, so the states
    // and the colour cycle pause as well.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Runs as a main callback of its own, after the task has been destroyed, so no task code of this
// screen can still be using sStatusScreen when it is freed.
static void ExitWirelessCommunicationStatusScreen(void)
{
    FreeScreen();
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

// colorSet picks a row of sTextColors, and a number past its end falls back to row 0. Font 0 gets
// no extra letter spacing, the others one pixel.
void WCSS_AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 colorSet)
{
    if (colorSet >= ARRAY_COUNT(sTextColors))
        colorSet = 0;
    u8 letterSpacing = fontId == 0 ? 0 : 1;
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, 0, sTextColors[colorSet], (s8)0xFF,
                                 str);
}

// A header text from the pack, ended inside its object.
static const u8 *HeaderText(u32 i)
{
    // One buffer serves all texts, so a result holds only until the next call; use it before
    // asking for another.
    static u8 sText[WCSS_TEXT_CAPACITY + 1];
    memcpy(sText, sHeaderTexts[i], WCSS_TEXT_CAPACITY);
    sText[WCSS_TEXT_CAPACITY] = EOS;
    return sText;
}

static void PrintHeaderTexts(void)
{
    for (u8 window = 0; window < WCSS_WINDOW_COUNT; window++)
        FillWindowPixelBuffer(window, PIXEL_FILL(0));
    s32 width = GetStringWidth(WCSS_FONT, HeaderText(0), 0);
    // Centres the title: a text 120 wide starts at (192 - 120) / 2 = 36.
    WCSS_AddTextPrinterParameterized(0, WCSS_FONT, HeaderText(0), (u8)((WCSS_TITLE_WIDTH - width) / 2), 6, 3);
    // The rows land at 10, 40 and 70 and the total below at 100. PrintCounts uses the same
    // 30-pixel steps in window 2, so the two have to be changed together.
    for (u8 row = 0; row < 3; row++)
        WCSS_AddTextPrinterParameterized(1, WCSS_FONT, HeaderText(row + 1), 0, (u8)(10 + 30 * row), 1);
    WCSS_AddTextPrinterParameterized(1, WCSS_FONT, HeaderText(4), 0, 100, 2);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_GFX);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_GFX);
}

static void PrintCounts(void)
{
    u8 digits[8];
    // Clearing first removes the old digits, which would otherwise show through the new ones.
    FillWindowPixelBuffer(2, PIXEL_FILL(0));
    for (u8 group = 0; group < WCSS_GROUP_COUNT; group++)
    {
        ConvertIntToDecimalStringN(digits, (s32)sStatusScreen->groupCounts[group], STR_CONV_MODE_RIGHT_ALIGN, 2);
        u8 colorSet = group == WCSS_GROUP_TOTAL ? 2 : 1;
        WCSS_AddTextPrinterParameterized(2, WCSS_FONT, digits, 4, (u8)(10 + 30 * group), colorSet);
    }
    PutWindowTilemap(2);
    CopyWindowToVram(2, COPYWIN_FULL);
}

// Whether the id still names the listening task (its slot may have gone to
// another task once it ended).
static bool IsListeningTask(u8 wlxTaskId)
{
    return wlxTaskId < NUM_TASKS && gTasks[wlxTaskId].isActive && gTasks[wlxTaskId].func == Task_ListenToWireless;
}

// The listening task's list of players heard, or null once it has ended.
static const WlxPlayer *ListenedPlayers(u8 wlxTaskId)
{
    if (!IsListeningTask(wlxTaskId))
        return nullptr;
    const WlxPlayerList *list = (const WlxPlayerList *)PcGetWordsPtr(gTasks[wlxTaskId].data);
    return list != nullptr ? list->players : nullptr;
}

// Adds one player's group to the counts and returns the activity, even when nothing was counted.
// Each matching row adds to its own group, so an activity listed twice counts twice.
static u32 CountPlayersInGroupAndGetActivity(const WlxPlayer *player, u32 *groupCounts)
{
    const WlxGameData &data = player->wlx.data;
    u32 activity = data.activity & 0x7F;
    for (u32 i = 0; i < WCSS_ACTIVITY_GROUP_ROWS; i++)
    {
        const ActivityGroupInfo &row = sActivityGroupInfo[i];
        // A row naming no group is no row.
        if (row.activity != activity || row.group >= WCSS_GROUP_COUNT || WlxPlayerScheduledAnim(player) != 1)
            continue;
        // A non-zero count is a fixed group size. Zero means the size is read from the record: the
        // player plus each non-zero partner byte, so partner info 0x89, 0x80, 0, 0 makes 3 people.
        if (row.count != 0)
        {
            groupCounts[row.group] += row.count;
        }
        else
        {
            u32 members = 1;
            for (u32 j = 0; j < 4; j++)
            {
                if (data.partnerInfo[j] != 0)
                    members++;
            }
            groupCounts[row.group] += members;
        }
    }
    return activity;
}

// Returns TRUE when the numbers should be printed again, which includes a player changing activity
// while the totals stay equal. If the listening task has ended, the counts are all taken as 0.
static bool32 UpdateCommunicationCounts(u32 *groupCounts, u32 *prevGroupCounts, u32 *activities, u8 wlxTaskId)
{
    bool32 activityChanged = FALSE;
    u32 counts[WCSS_GROUP_COUNT] = {};
    const WlxPlayer *players = ListenedPlayers(wlxTaskId);
    if (players != nullptr)
    {
        for (u32 i = 0; i < WCSS_LISTENED_PLAYERS; i++)
        {
            u32 activity = CountPlayersInGroupAndGetActivity(&players[i], counts);
            if (activity != activities[i])
            {
                activities[i] = activity;
                activityChanged = TRUE;
            }
        }
    }
    if (memcmp(counts, prevGroupCounts, sizeof(counts)) != 0)
    {
        memcpy(groupCounts, counts, sizeof(counts));
        // The previous counts are saved without the sum added below. The fresh counts never
        // contain that sum either, so storing it here would make every later comparison differ.
        memcpy(prevGroupCounts, counts, sizeof(counts));
        groupCounts[WCSS_GROUP_TOTAL] = counts[0] + counts[1] + counts[2] + counts[3];
        return TRUE;
    }
    return activityChanged;
}

// Moves to the next palette on every sixth call, as the timer must exceed 5, and so repeats after
// 14 * 6 = 84 calls.
static void StepColorCycle(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++data[WCSS_DATA_CYCLE_TIMER] > WCSS_COLOR_CYCLE_FRAMES)
    {
        if (++data[WCSS_DATA_CYCLE_STEP] >= WCSS_COLOR_CYCLE_STEPS)
            data[WCSS_DATA_CYCLE_STEP] = 0;
        data[WCSS_DATA_CYCLE_TIMER] = 0;
    }
    // Steps 0 to 13 select palettes 2 to 15 of the table, which therefore has to hold at least 16.
    // The size is in bytes, so only the first eight colours of palette 0 are replaced.
    LoadPalette(sWcssPalettes + (data[WCSS_DATA_CYCLE_STEP] + 2) * 16, 0, 16);
}

void Task_WirelessCommunicationScreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[WCSS_DATA_STATE])
    {
    case 0:
        PrintHeaderTexts();
        data[WCSS_DATA_STATE]++;
        break;
    case 1:
        // The fade starts from full black before the layers are switched on, so they come up dark
        // and then brighten.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        ShowBg(1);
        CopyBgTilemapBufferToVram(0);
        ShowBg(0);
        data[WCSS_DATA_STATE]++;
        break;
    case 2:
        // Counting, key input and the colour cycle wait until the fade in is over.
        if (!gPaletteFade.active)
            data[WCSS_DATA_STATE] = 3;
        break;
    case 3:
        if (UpdateCommunicationCounts(sStatusScreen->groupCounts, sStatusScreen->prevGroupCounts,
                                      sStatusScreen->activities, sStatusScreen->wlxTaskId))
            PrintCounts();
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            PlaySE(SE_SELECT);
            // The task may have ended by itself and its slot been reused; without the check the
            // stop value would land in another task's data.
            if (IsListeningTask(sStatusScreen->wlxTaskId))
                gTasks[sStatusScreen->wlxTaskId].data[LISTEN_TASK_STOP_WORD] = 0xFF;
            data[WCSS_DATA_STATE]++;
        }
        // Still runs on the frame in which a key was pressed, as the new state takes effect only
        // on the next run.
        StepColorCycle(taskId);
        break;
    case 4:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        data[WCSS_DATA_STATE]++;
        break;
    case 5:
        if (!gPaletteFade.active)
        {
            // The exit is handed to the main callback instead of being called here, because it
            // frees the screen while this task would still be running.
            SetMainCallback2(ExitWirelessCommunicationStatusScreen);
            DestroyTask(taskId);
        }
        break;
    }
}
