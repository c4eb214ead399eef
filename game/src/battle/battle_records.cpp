// The records kept of link battles: the trainer cards' win and loss counts,
// the three link battle statistics and the table of the five opponents
// battled most, each with wins, losses and draws.
#include "battle/battle_records.h"

#include <cstring>

#include "battle/battle.h"
#include "constants/battle.h"
#include "frontend/trainer_card.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

// Counts finished link battles and shows the counts on a screen of their own. An outcome goes to
// both trainer cards, to three game statistics and to a table in save block 2 that is sorted by
// battles fought, so that its last entry is the one a new opponent replaces. The screen is built
// by a main callback that works through numbered states, prints once, and then hands over to a
// chain of tasks: wait for the fade-in, wait for a button, fade out, release the buffers and
// return to the field.
#define LINK_RECORD_NAME_BYTES 7
#define LINK_RECORD_COUNTER_MAX 9999
#define GAME_STAT_LINK_BATTLE_BASE 22   // + outcome: wins, losses, draws
#define LANGUAGE_JAPANESE 1
#define EMPTY_RECORD_NAME 0xFF

// A saved counter above the cap reads as the cap.
static u16 Counter(u16 value)
{
    return value > LINK_RECORD_COUNTER_MAX ? LINK_RECORD_COUNTER_MAX : value;
}

// The old value is read through Counter first, so a stored value above the cap is pulled back when
// it is next raised: 12000 becomes 9999, 9998 becomes 9999 and 9999 stays.
static void RaiseCounter(u16 *value)
{
    u16 v = Counter(*value);
    *value = v < LINK_RECORD_COUNTER_MAX ? (u16)(v + 1) : v;
}

void ClearLinkBattleRecord(LinkBattleRecord *record)
{
    memset(record, 0, sizeof(*record));
    // Zeroed bytes alone do not mark the name as empty, so its first byte gets a mark of its own.
    record->name[0] = EMPTY_RECORD_NAME;
}

void ClearLinkBattleRecords(LinkBattleRecords *records)
{
    for (LinkBattleRecord &entry : records->entries)
        ClearLinkBattleRecord(&entry);
    // The three statistics are kept apart from the table that is passed in, so clearing any table
    // also resets these totals.
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_WON, 0);
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_LOST, 0);
    SetGameStat(GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_DREW, 0);
}

void ClearPlayerLinkBattleRecords(void)
{
    ClearLinkBattleRecords(&gSaveBlock2Ptr->linkBattleRecords);
}

u16 GetLinkBattleRecordTotalBattles(const LinkBattleRecord *record)
{
    // Three counters of at most 9999 add up to at most 29997, which fits the 16-bit result.
    return (u16)(Counter(record->wins) + Counter(record->losses) + Counter(record->draws));
}

// The first `n` bytes of two names compare equal up to the end mark.
static bool SameName(const u8 *a, const u8 *b, u32 n)
{
    for (u32 i = 0; i < n; i++)
    {
        // Bytes after an end mark that both names share are not looked at, so leftovers behind a
        // short name cannot make two equal names differ.
        if (a[i] != b[i])
            return false;
        if (a[i] == EOS)
            return true;
    }
    return true;
}

// Returns LINK_BATTLE_RECORDS_COUNT when nothing matches, which callers must test before indexing.
// The name and the trainer id must both match, so two opponents with the same name keep separate
// entries.
u8 IndexOfOpponentLinkBattleRecord(const LinkBattleRecords *records, const u8 *name, u16 trainerId)
{
    for (u8 i = 0; i < LINK_BATTLE_RECORDS_COUNT; i++)
    {
        const LinkBattleRecord &entry = records->entries[i];
        if (SameName(entry.name, name, LINK_RECORD_NAME_BYTES) && entry.trainerId == trainerId)
            return i;
    }
    return LINK_BATTLE_RECORDS_COUNT;
}

// Sorts by total battles, most first. Each pass over i leaves the smallest total of entries 0 to i
// in place i: totals 1, 2, 3 become 2, 3, 1 after the first pass and 3, 2, 1 after the second.
// Equal totals are not swapped with each other.
void SortLinkBattleRecords(LinkBattleRecords *records)
{
    for (s32 i = LINK_BATTLE_RECORDS_COUNT - 1; i > 0; i--)
    {
        for (s32 j = i - 1; j >= 0; j--)
        {
            LinkBattleRecord *a = &records->entries[j];
            LinkBattleRecord *b = &records->entries[i];
            if (GetLinkBattleRecordTotalBattles(a) < GetLinkBattleRecordTotalBattles(b))
            {
                LinkBattleRecord swap = *a;
                *a = *b;
                *b = swap;
            }
        }
    }
}

// An outcome other than these three changes no counter, even though AddOpponentLinkBattleRecord
// may already have given the opponent an entry.
void UpdateLinkBattleRecord(LinkBattleRecord *record, s32 outcome)
{
    switch (outcome)
    {
    case B_OUTCOME_WON:
        RaiseCounter(&record->wins);
        break;
    case B_OUTCOME_LOST:
        RaiseCounter(&record->losses);
        break;
    case B_OUTCOME_DREW:
        RaiseCounter(&record->draws);
        break;
    }
}

void UpdateLinkBattleGameStats(s32 outcome)
{
    // The outcome is added to a base number to find the statistic, so a value outside the three
    // would raise some unrelated statistic.
    if (outcome < B_OUTCOME_WON || outcome > B_OUTCOME_DREW)
        return;
    u8 stat = (u8)(GAME_STAT_LINK_BATTLE_BASE + outcome);
    if (GetGameStat(stat) < LINK_RECORD_COUNTER_MAX)
        IncrementGameStat(stat);
}

// Sorts before the lookup so that the last entry has the fewest battles and can be given up, then
// sorts again because the raised counter may lift its entry above others.
void AddOpponentLinkBattleRecord(LinkBattleRecords *records, const u8 *name, u16 trainerId, s32 outcome,
                                 u32 language)
{
    // Room for the language code, the name and its end mark.
    u8 key[2 + TRAINER_CARD_NAME_LENGTH + 1];
    // Every byte starts as an end mark, so the copy below needs no terminator of its own however
    // short the name is.
    memset(key, EOS, sizeof(key));
    u8 *at = key;
    // The two bytes put in front take part in the comparison and the stored name. Of the seven
    // bytes compared they leave five for the name itself.
    if (language == LANGUAGE_JAPANESE)
    {
        *at++ = 0xFC;
        *at++ = 0x15;
    }
    for (u32 i = 0; i < TRAINER_CARD_NAME_LENGTH && name[i] != EOS; i++)
        at[i] = name[i];
    UpdateLinkBattleGameStats(outcome);
    SortLinkBattleRecords(records);
    u8 index = IndexOfOpponentLinkBattleRecord(records, key, trainerId);
    // The opponent is new: the entry with the fewest battles is cleared and taken over, so its old
    // counts are lost.
    if (index == LINK_BATTLE_RECORDS_COUNT)
    {
        index = LINK_BATTLE_RECORDS_COUNT - 1;
        LinkBattleRecord *entry = &records->entries[index];
        ClearLinkBattleRecord(entry);
        // Clearing left zeros behind the first byte. Filling with end marks makes sure that any
        // bytes past the seven copied ones end the name too.
        memset(entry->name, EOS, sizeof(entry->name));
        memcpy(entry->name, key, LINK_RECORD_NAME_BYTES);
        entry->trainerId = trainerId;
    }
    UpdateLinkBattleRecord(&records->entries[index], outcome);
    SortLinkBattleRecords(records);
}

void IncTrainerCardWinCount(u32 battlerId)
{
    RaiseCounter(&gTrainerCards[battlerId % TRAINER_CARD_COUNT].plmo.linkBattleWins);
}

void IncTrainerCardLossCount(u32 battlerId)
{
    RaiseCounter(&gTrainerCards[battlerId % TRAINER_CARD_COUNT].plmo.linkBattleLosses);
}

// The id is that of the opponent: on a win the other card, found by flipping the lowest bit, gets
// the win and this one the loss. A draw changes neither card.
void UpdateBattleOutcomeOnTrainerCards(u32 battlerId)
{
    switch (gBattleOutcome)
    {
    case B_OUTCOME_WON:
        IncTrainerCardWinCount(battlerId ^ 1);
        IncTrainerCardLossCount(battlerId);
        break;
    case B_OUTCOME_LOST:
        IncTrainerCardLossCount(battlerId ^ 1);
        IncTrainerCardWinCount(battlerId);
        break;
    }
}

void UpdatePlayerLinkBattleRecords(u32 battlerId)
{
    // On map 4 of group 0 nothing is counted, neither on the cards nor in the table.
    if (gSaveBlock1Ptr->location.mapGroup == 0 && gSaveBlock1Ptr->location.mapNum == 4)
        return;
    // Reduced once here, because the id also indexes the link players below and not just the
    // cards.
    battlerId %= TRAINER_CARD_COUNT;
    UpdateBattleOutcomeOnTrainerCards(battlerId);
    const TrainerCardPLMO &card = gTrainerCards[battlerId].plmo;
    AddOpponentLinkBattleRecord(&gSaveBlock2Ptr->linkBattleRecords, card.playerName, card.trainerId, gBattleOutcome,
                                gLinkPlayers[battlerId].language);
}

// --- The records screen ---

#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/trainer_tower.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(BgTemplate, sBattleRecordsBgTemplates, 2);
PC_ASSET_DATA(WindowTemplate, sBattleRecordsWindowTemplates, 2);
PC_ASSET_DATA(u16, sBattleRecordsTiles, BATTLE_RECORDS_TILES_SIZE / 2);
PC_ASSET_DATA(u16, sBattleRecordsTilemap, 32 * 32);
PC_ASSET_DATA(u16, sBattleRecordsPalette, 16);
PC_ASSET_DATA(u8, sBattleRecordsTextColor, 3);
PC_ASSET_DATA(u8, gString_BattleRecords_PlayersBattleResults, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_BattleRecords_TotalRecord, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_BattleRecords_ColumnHeaders, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_BattleRecords_7Dashes, BATTLE_RECORDS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_BattleRecords_4Dashes, BATTLE_RECORDS_TEXT_CAPACITY);

#define RECORDS_FONT 2
#define RECORDS_TEXT_INSTANT (-1)
#define RECORDS_WINDOW 0
#define RECORDS_FRAME_BG 3
#define RECORDS_TILEMAP_SIZE 0x800
#define RECORDS_COLUMN_WINS 84
#define RECORDS_COLUMN_LOSSES 132
#define RECORDS_COLUMN_DRAWS 180

// Allocated in state 2 of the setup and freed by Task_DestroyAndReturnToField, which also resets
// it to null.
static u8 *sBg3TilemapBuffer_p;

static void PrintRecordsText(const u8 *text, u8 x, u8 y)
{
    AddTextPrinterParameterized4(RECORDS_WINDOW, RECORDS_FONT, x, y, 0, 2, sBattleRecordsTextColor, RECORDS_TEXT_INSTANT,
                                 text);
}

// A total written left-aligned in up to four digits, padded with byte 0 to
// four characters and ended after them.
static void BufferTotal(u8 *dest, u8 stat)
{
    u32 value = GetGameStat(stat);
    if (value > LINK_RECORD_COUNTER_MAX)
        value = LINK_RECORD_COUNTER_MAX;
    // The conversion returns where the digits end: for 37 that is dest + 2, so bytes 2 and 3
    // become 0 and the end mark lands in byte 4.
    u8 *end = ConvertIntToDecimalStringN(dest, (s32)value, STR_CONV_MODE_LEFT_ALIGN, 4);
    while (end < dest + 4)
        *end++ = 0;
    dest[4] = EOS;
}

// The three string variables must be filled before the expansion, which takes the totals from
// them.
static void PrintTotalRecord(void)
{
    BufferTotal(gStringVar1, GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_WON);
    BufferTotal(gStringVar2, GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_LOST);
    BufferTotal(gStringVar3, GAME_STAT_LINK_BATTLE_BASE + B_OUTCOME_DREW);
    StringExpandPlaceholders(gStringVar4, gString_BattleRecords_TotalRecord);
    PrintRecordsText(gStringVar4, 12, 24);
}

static void PrintOpponentBattleRecord(const LinkBattleRecord *record, u8 y)
{
    // An entry counts as empty when its three stored counters are 0. Its name is not consulted, so
    // dashes are printed even if a name is present.
    if (record->wins == 0 && record->losses == 0 && record->draws == 0)
    {
        PrintRecordsText(gString_BattleRecords_7Dashes, 0, y);
        PrintRecordsText(gString_BattleRecords_4Dashes, RECORDS_COLUMN_WINS, y);
        PrintRecordsText(gString_BattleRecords_4Dashes, RECORDS_COLUMN_LOSSES, y);
        PrintRecordsText(gString_BattleRecords_4Dashes, RECORDS_COLUMN_DRAWS, y);
        return;
    }
    // A stored name of seven characters has no end mark, so the copy is one byte longer and starts
    // full of end marks.
    u8 name[LINK_RECORD_NAME_BYTES + 1];
    memset(name, EOS, sizeof(name));
    memcpy(name, record->name, LINK_RECORD_NAME_BYTES);
    PrintRecordsText(name, 0, y);
    const u16 counts[3] = {Counter(record->wins), Counter(record->losses), Counter(record->draws)};
    const u8 columns[3] = {RECORDS_COLUMN_WINS, RECORDS_COLUMN_LOSSES, RECORDS_COLUMN_DRAWS};
    for (u32 i = 0; i < 3; i++)
    {
        ConvertIntToDecimalStringN(gStringVar4, counts[i], STR_CONV_MODE_RIGHT_ALIGN, 4);
        PrintRecordsText(gStringVar4, columns[i], y);
    }
}

void PrintBattleRecords(void)
{
    FillWindowPixelRect(RECORDS_WINDOW, PIXEL_FILL(0), 0, 0, 216, 144);
    StringExpandPlaceholders(gStringVar4, gString_BattleRecords_PlayersBattleResults);
    s32 width = GetStringWidth(RECORDS_FONT, gStringVar4, 0);
    // Centres the title in 208 pixels: a width of 100 starts at 54. A wider title starts at 0,
    // since a negative position would not fit the unsigned argument.
    PrintRecordsText(gStringVar4, (u8)(width < 208 ? (208 - width) / 2 : 0), 4);
    PrintTotalRecord();
    PrintRecordsText(gString_BattleRecords_ColumnHeaders, 84, 48);
    // The rows are 14 pixels apart, starting at 61: entry 0 at 61, entry 1 at 75, entry 4 at 117.
    for (u8 i = 0; i < LINK_BATTLE_RECORDS_COUNT; i++)
        PrintOpponentBattleRecord(&gSaveBlock2Ptr->linkBattleRecords.entries[i], (u8)(61 + 14 * i));
    PutWindowTilemap(RECORDS_WINDOW);
    CopyWindowToVram(RECORDS_WINDOW, COPYWIN_FULL);
}

static void VBlankCB_BattleRecords(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void MainCB2_BattleRecords(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Runs each frame but does nothing until the fade-out is over, so the window and the tilemap
// buffer are not taken away while they can still be seen.
static void Task_DestroyAndReturnToField(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
    Free(sBg3TilemapBuffer_p);
    sBg3TilemapBuffer_p = nullptr;
    FillWindowPixelBuffer(RECORDS_WINDOW, PIXEL_FILL(0));
    ClearWindowTilemap(RECORDS_WINDOW);
    CopyWindowToVram(RECORDS_WINDOW, COPYWIN_GFX);
    RemoveWindow(RECORDS_WINDOW);
    FreeAllWindowBuffers();
    DestroyTask(taskId);
}

// Starts the fade and switches the task at once, so the fade is begun a single time.
static void Task_FadeOut(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_DestroyAndReturnToField;
}

static void Task_WaitButton(u8 taskId)
{
    // New key presses are tested, so a button still held from before the screen opened does not
    // close it.
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
    {
        PlaySE(SE_SELECT);
        gTasks[taskId].func = Task_FadeOut;
    }
}

static void Task_WaitFadeIn(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_WaitButton;
}

static void ResetGpu(void)
{
    // Video memory, object memory and palettes are blanked before the registers. The caller has
    // removed the VBlank callback first, so nothing is copied over them in between.
    DmaFillLarge16(3, 0, gPcVram, PC_VRAM_SIZE, 0x1000);
    DmaFill32(3, 0, gPcOam, 0x400);
    DmaFill16(3, 0, gPcPltt, 0x400);
    static const u16 kRegs[] = {REG_OFFSET_DISPCNT, 0x8,  0xA,  0xC,  0xE,  0x10, 0x12, 0x14, 0x16, 0x18, 0x1A,
                                0x1C,               0x1E, 0x40, 0x44, 0x48, 0x4A, 0x50, 0x52, 0x54};
    for (u16 reg : kRegs)
        SetGpuReg((u8)reg, 0);
}

// Does one state per call and keeps its place in gMain.state. State 4 is repeated until the tile
// copy is done, and state 2 can leave for the field at once when memory runs out.
static void MainCB2_SetUp(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        ResetGpu();
        gMain.state++;
        break;
    case 1:
        ScanlineEffect_Stop();
        ResetTasks();
        ResetSpriteData();
        ResetAllPicSprites();
        ResetPaletteFade();
        FreeAllSpritePalettes();
        gMain.state++;
        break;
    case 2:
        sBg3TilemapBuffer_p = (u8 *)AllocZeroed(RECORDS_TILEMAP_SIZE);
        if (sBg3TilemapBuffer_p == nullptr)
        {
            // No room for the frame: back to the field at once.
            SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
            return;
        }
        ResetBgsAndClearDma3BusyFlags(0);
        InitBgsFromTemplates(0, sBattleRecordsBgTemplates, 2);
        SetBgTilemapBuffer(RECORDS_FRAME_BG, sBg3TilemapBuffer_p);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, BG_COORD_SET);
            ChangeBgY(bg, 0, BG_COORD_SET);
        }
        gMain.state++;
        break;
    case 3:
        LoadBgTiles(RECORDS_FRAME_BG, sBattleRecordsTiles, BATTLE_RECORDS_TILES_SIZE, 0);
        CopyToBgTilemapBufferRect(RECORDS_FRAME_BG, sBattleRecordsTilemap, 0, 0, 32, 32);
        LoadPalette(sBattleRecordsPalette, 0, 32);
        LoadPalette(GetTextWindowPalette(0), 0xF0, 32);
        gMain.state++;
        break;
    case 4:
        // The tiles and map were handed over for copying in the previous state. Showing the layers
        // before that copy ends would show unfinished graphics.
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        ShowBg(0);
        ShowBg(RECORDS_FRAME_BG);
        CopyBgTilemapBufferToVram(RECORDS_FRAME_BG);
        gMain.state++;
        break;
    case 5:
        InitWindows(sBattleRecordsWindowTemplates);
        DeactivateAllTextPrinters();
        gMain.state++;
        break;
    case 6:
        // Begins at full black, before state 7 installs the callback that sends the palettes, so
        // the finished screen fades in from black.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gMain.state++;
        break;
    case 7:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x940);
        SetVBlankCallback(VBlankCB_BattleRecords);
        // The same screen serves two sets of records; a nonzero script variable chooses the
        // trainer tower's.
        if (gSpecialVar_0x8004 != 0)
            PrintTrainerTowerRecords();
        else
            PrintBattleRecords();
        CreateTask(Task_WaitFadeIn, 8);
        SetMainCallback2(MainCB2_BattleRecords);
        // Set back so that the next user of the shared state counter starts from its first state.
        gMain.state = 0;
        break;
    }
}

// Removes the old VBlank callback before the setup begins clearing memory. The return value is the
// constant 0.
u16 ShowBattleRecords(void)
{
    SetVBlankCallback(nullptr);
    SetMainCallback2(MainCB2_SetUp);
    return 0;
}
