// The help system: the help contexts, its enable state, the screen's
// per-frame callback that takes over the frame and restores the covered
// screen, the menu's states with the topic and item lists and their enable
// conditions; and the utilities that overlays use to store and restore the
// screen they cover and to render text.
#include "script/help_system.h"

#include <cstring>

#include "critter/critterdex.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/item.h"
#include "link/link.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/heal_location.h"
#include "overworld/save_location.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "constants/songs.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Each call of RunHelpSystemCallback runs one numbered step: it keeps the state of the covered
// screen, draws the help screen, runs the menu, then puts that state back in later steps. While
// the menu is up, RunHelpMenuSubroutine runs a second state machine kept in the list menu, moving
// between topics, items and an answer. What is listed depends on shared state: the context id set
// earlier by other screens picks the lists, and the topic in gHelpSystemState picks the text
// tables and enable rules. So the topic must be stored before an item list is built, and every
// save must come before the first write to what it saves.
#define FLAG_HELP_INTRO_SEEN 0x83C
#define FLAG_HELP_DUNGEON_LAST 0x849
#define FLAG_HELP_BASIC_TERMS 0x4B0
#define HELP_MAP_GROUP_HOUSES 4
#define HELP_DUNGEON_LAST 15
#define ITEM_HELP_BAG_CHECK 361
#define HELP_VOLUME_HALF 128
#define HELP_VOLUME_FULL 256
// In the hardware's layout this is priority 0, tile base 3 (0xC000 into video memory) and map base
// 31 (31 * 0x800 = 0xF800), in 16-colour mode.
#define HELP_BG0CNT 0x1F0C
#define HELP_DISPCNT_BG0 0x0100

bool8 gHelpSystemEnabled;
// Blocks R alone; L still opens the help screen while this is set.
bool8 gHelpSystemToggleWithRButtonDisabled;
// Read once on opening and again on closing. It must not change in between, or the two volume
// changes no longer pair up.
u8 gDisableHelpSystemVolumeReduce;
u16 gHelpContextIdBackup;
HelpSystemState gHelpSystemState;
HelpSystemListMenu gHelpSystemListMenu;
// The topic list and the item list are built in this same array, so building one destroys the
// other and going back always means a rebuild.
HelpSystemListMenuItem gHelpSystemListMenuItems[HELP_LIST_ITEMS_CAPACITY];

static u16 sHelpSystemContextId;
// Lives in memory only; the lasting record is a flag in the save.
static bool8 sSeenHelpSystemIntro;
static bool8 sInHelpSystem;

PC_ASSET_DATA(u8, sHelpTopic_WhatToDo, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sHelpTopic_HowToDo, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sHelpTopic_Terms, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sHelpTopic_AboutGame, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sHelpTopic_TypeMatchup, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sHelpTopic_Exit, HELP_TEXT_CAPACITY);
// Indexed by topic id, so the order must follow the TOPIC_ constants, as must that of the
// description table below.
const u8 *const sHelpSystemTopicPtrs[TOPIC_COUNT] = {sHelpTopic_WhatToDo, sHelpTopic_HowToDo,
                                                     sHelpTopic_Terms, sHelpTopic_AboutGame,
                                                     sHelpTopic_TypeMatchup, sHelpTopic_Exit};
PC_ASSET_DATA(u8, sHelpMouseover_WhatToDo, HELP_TEXT_CAPACITY * 2);
PC_ASSET_DATA(u8, sHelpMouseover_HowToDo, HELP_TEXT_CAPACITY * 2);
PC_ASSET_DATA(u8, sHelpMouseover_Terms, HELP_TEXT_CAPACITY * 2);
PC_ASSET_DATA(u8, sHelpMouseover_AboutGame, HELP_TEXT_CAPACITY * 2);
PC_ASSET_DATA(u8, sHelpMouseover_TypeMatchup, HELP_TEXT_CAPACITY * 2);
PC_ASSET_DATA(u8, sHelpMouseover_Exit, HELP_TEXT_CAPACITY * 2);
const u8 *const sHelpSystemTopicMouseoverDescriptionPtrs[TOPIC_COUNT] = {
    sHelpMouseover_WhatToDo, sHelpMouseover_HowToDo, sHelpMouseover_Terms,
    sHelpMouseover_AboutGame, sHelpMouseover_TypeMatchup, sHelpMouseover_Exit};

PC_ASSET_DATA(u8, sHelpSystemContextTopicOrder, TOPIC_COUNT);
// One row for each context, one byte for each topic id; only the value 1 offers the topic. With
// six topics, context 2 and topic 3 meet at entry 2 * 6 + 3 = 15.
PC_ASSET_DATA(u8, sHelpSystemContextTopicFlags, HELP_CONTEXT_CAPACITY *TOPIC_COUNT);
// Each entry is the address of a 0xFF-ended list of item ids, found at context * TOPIC_LISTS +
// topic. The exit topic has no list.
PC_ASSET_DATA(PcAddr, sHelpSystemSubmenuItemLists, HELP_CONTEXT_CAPACITY *TOPIC_LISTS);
PC_ASSET_ADDRS(sHelpSystemSubmenuItemLists, 0, sizeof(PcAddr));
// The entries are addresses in the game data, not pointers, so they have to pass through
// HelpTextAt before they are read.
#define HELP_TEXT_TABLE(name, count)    \
    PC_ASSET_DATA(PcAddr, name, count); \
    PC_ASSET_ADDRS(name, 0, sizeof(PcAddr))
HELP_TEXT_TABLE(sHelpSystemSpecializedQuestionTextPtrs, 45);
HELP_TEXT_TABLE(sHelpSystemSpecializedAnswerTextPtrs, 45);
HELP_TEXT_TABLE(sHelpSystemMenuTopicTextPtrs, 49);
HELP_TEXT_TABLE(sHelpSystemHowToUseMenuTextPtrs, 49);
HELP_TEXT_TABLE(sHelpSystemTermTextPtrs, 64);
HELP_TEXT_TABLE(sHelpSystemTermDefinitionsTextPtrs, 64);
HELP_TEXT_TABLE(sHelpSystemGeneralTopicTextPtrs, 16);
HELP_TEXT_TABLE(sHelpSystemGeneralTopicDescriptionTextPtrs, 16);
HELP_TEXT_TABLE(sHelpSystemTypeMatchupTextPtrs, 16);
HELP_TEXT_TABLE(sHelpSystemTypeMatchupDescriptionTextPtrs, 16);
PC_ASSET_DATA(u8, sTerms_Basic, HELP_TERMS_BASIC_CAPACITY);
PC_ASSET_DATA(u16, sMartMaps, HELP_MAP_LIST_CAPACITY);
PC_ASSET_DATA(u16, sGymMaps, HELP_MAP_LIST_CAPACITY);
PC_ASSET_DATA(DungeonMapRange, sDungeonMaps, HELP_DUNGEON_COUNT);
PC_ASSET_DATA(u8, sTiles, HELP_TILES_SIZE);
PC_ASSET_DATA(u16, sPals, 16);
PC_ASSET_DATA(u8, gText_Help, HELP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HelpWelcome, 512);
PC_ASSET_DATA(u8, gText_HelpExit, HELP_TEXT_CAPACITY);

struct HelpTextTable
{
    // The same item id indexes both tables: labels gives the line in the list or the question,
    // texts gives the answer.
    const PcAddr *labels;
    const PcAddr *texts;
    // Must match the size of both tables, since ItemLabel has no other bound. A count of 45 admits
    // ids 0 to 44.
    u8 count;
};

// ItemLabel picks the row by topic id, so the rows must stay in the order of the topics.
static const HelpTextTable sHelpTextTables[TOPIC_LISTS] = {
    {sHelpSystemSpecializedQuestionTextPtrs, sHelpSystemSpecializedAnswerTextPtrs, 45},
    {sHelpSystemMenuTopicTextPtrs, sHelpSystemHowToUseMenuTextPtrs, 49},
    {sHelpSystemTermTextPtrs, sHelpSystemTermDefinitionsTextPtrs, 64},
    {sHelpSystemGeneralTopicTextPtrs, sHelpSystemGeneralTopicDescriptionTextPtrs, 16},
    {sHelpSystemTypeMatchupTextPtrs, sHelpSystemTypeMatchupDescriptionTextPtrs, 16},
};

// A text of the game data: null unless an end code lies inside its place.
static const u8 *HelpTextAt(PcAddr addr)
{
    // A room of zero means that the address lies in no known place, so it is not turned into a
    // pointer at all.
    u32 room = PcPlaceRoom(addr);
    const u8 *p = room != 0 ? static_cast<const u8 *>(PcPtrAt(addr)) : nullptr;
    // The search stops at the end of the place. Once it succeeds, callers may read on to the end
    // code without carrying a length.
    if (p == nullptr || memchr(p, EOS, room) == nullptr)
        return nullptr;
    return p;
}

// --- Contexts ---

static bool8 IsBattleContext(u16 id)
{
    // Both ends count, so the battle contexts must keep consecutive ids.
    return id >= HELPCONTEXT_WILD_BATTLE && id <= HELPCONTEXT_SAFARI_BATTLE;
}

void SetHelpContext(u8 id)
{
    // During a battle context a request for 5 to 9 is dropped without notice and the battle
    // context stays. Any other id replaces it, and SetHelpContextDontCheckBattle sets even 5 to 9.
    if (IsBattleContext(sHelpSystemContextId) && id >= 5 && id <= 9)
        return;
    sHelpSystemContextId = id;
}

void SetHelpContextDontCheckBattle(u8 id)
{
    sHelpSystemContextId = id;
}

u16 GetHelpContext(void)
{
    return sHelpSystemContextId;
}

void Script_SetHelpContext(void)
{
    SetHelpContext((u8)gSpecialVar_0x8004);
}

void BackupHelpContext(void)
{
    // There is one slot, so a second backup before the restore overwrites the first.
    gHelpContextIdBackup = sHelpSystemContextId;
}

void RestoreHelpContext(void)
{
    // Goes through the battle check: a saved id from 5 to 9 is not put back while a battle context
    // is current.
    SetHelpContext((u8)gHelpContextIdBackup);
}

bool8 IsCurrentMapInArray(const u16 *maps)
{
    if (maps == nullptr)
        return FALSE;
    // The room is in bytes and the entries take two each. This bound stops the loop even when the
    // list has no end mark.
    u32 room = PcPlaceRoom(PcAddrOf(maps)) / sizeof(u16);
    // The group goes in the high byte and the number in the low one: group 4, number 1 gives
    // 0x0401. The fields are signed, so without the casts a negative number would spread its sign
    // bits over the group.
    u16 current = (u16)((u8)gSaveBlock1Ptr->location.mapGroup << 8 | (u8)gSaveBlock1Ptr->location.mapNum);
    for (u32 i = 0; i < room && maps[i] != HELP_MAP_LIST_END; i++)
        if (maps[i] == current)
            return TRUE;
    return FALSE;
}

bool8 IsInDungeonMap(void)
{
    u8 group = (u8)gSaveBlock1Ptr->location.mapGroup;
    u8 num = (u8)gSaveBlock1Ptr->location.mapNum;
    for (u8 i = 0; i < HELP_DUNGEON_COUNT; i++)
    {
        const DungeonMapRange &d = sDungeonMaps[i];
        // The range includes its first map and excludes mapNum + count: a start of 10 with a count
        // of 3 covers maps 10, 11 and 12.
        if (d.mapGroup != group || num < d.mapNum || num >= d.mapNum + d.count)
            continue;
        // The rule is tied to the position in the table, so entry 15 must stay the one that needs
        // the flag.
        if (i == HELP_DUNGEON_LAST && !FlagGet(FLAG_HELP_DUNGEON_LAST))
            continue;
        return TRUE;
    }
    return FALSE;
}

void SetHelpContextForMap(void)
{
    // Whoever blocks R for a screen must do it after this call, which lifts the block again.
    gHelpSystemToggleWithRButtonDisabled = FALSE;
    // The first match wins, so a player surfing inside a dungeon gets the surfing context, and a
    // dungeon map is never tested as an indoor one.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
        SetHelpContext(HELPCONTEXT_SURFING);
    else if (IsInDungeonMap())
        SetHelpContext(HELPCONTEXT_DUNGEON);
    else if (IsMapTypeIndoors(gMapHeader.mapType))
    {
        s8 group = gSaveBlock1Ptr->location.mapGroup;
        s8 num = gSaveBlock1Ptr->location.mapNum;
        // The particular houses come before the general tests, and plain indoors is what remains
        // when nothing else fits.
        if (group == HELP_MAP_GROUP_HOUSES && (num == 0 || num == 1))
            SetHelpContext(HELPCONTEXT_BEDROOM);
        else if (group == HELP_MAP_GROUP_HOUSES && num == 3)
            SetHelpContext(HELPCONTEXT_PLAYERS_HOUSE);
        else if (IsCurMapCritterCenter())
            SetHelpContext(HELPCONTEXT_CRITTER_CENTER);
        else if (IsCurrentMapInArray(sMartMaps))
            SetHelpContext(HELPCONTEXT_MART);
        else if (IsCurrentMapInArray(sGymMaps))
            SetHelpContext(HELPCONTEXT_GYM);
        else
            SetHelpContext(HELPCONTEXT_INDOORS);
    }
    else
        SetHelpContext(HELPCONTEXT_OVERWORLD);
}

// --- Enable ---

void HelpSystem_Disable(void)
{
    gHelpSystemEnabled = FALSE;
}

void HelpSystem_Enable(void)
{
    // During quest log playback the call changes nothing, so help stays as it was, normally
    // switched off before.
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    gHelpSystemEnabled = TRUE;
    // Enabling also lifts the block on R; a caller that wants R blocked has to block it
    // afterwards.
    HelpSystem_EnableToggleWithRButton();
}

void HelpSystem_EnableToggleWithRButton(void)
{
    gHelpSystemToggleWithRButtonDisabled = FALSE;
}

void HelpSystem_DisableToggleWithRButton(void)
{
    gHelpSystemToggleWithRButtonDisabled = TRUE;
}

bool8 HelpSystem_IsSinglePlayer(void)
{
    return gReceivedRemoteLinkPlayers != 1;
}

bool8 HelpSystem_UpdateHasntSeenIntro(void)
{
    // This is a test with a side effect: once it has returned TRUE it returns FALSE until
    // HelpSystem_ResetSeenIntro is called, so call it only when the welcome page will really be
    // shown.
    if (sSeenHelpSystemIntro)
        return FALSE;
    // The flag counts only when a usable save was loaded. With an empty or corrupt one the welcome
    // page is shown whatever the flag says.
    if (gSaveFileStatus != SAVE_STATUS_EMPTY && gSaveFileStatus != SAVE_STATUS_CORRUPT && FlagGet(FLAG_HELP_INTRO_SEEN))
        return FALSE;
    FlagSet(FLAG_HELP_INTRO_SEEN);
    sSeenHelpSystemIntro = TRUE;
    return TRUE;
}

void HelpSystem_ResetSeenIntro(void)
{
    // Clears only the memory of this session; a flag set in a usable save still keeps the welcome
    // page away.
    sSeenHelpSystemIntro = FALSE;
}

// --- The screen ---

struct HelpSystemVideoState
{
    // The two callbacks are stored on opening by SaveCallbacks, the remaining saved fields one
    // step later in step 1.
    IntrCallback savedVblankCb;
    IntrCallback savedHblankCb;
    u16 savedDispCnt;
    u16 savedBg0Cnt;
    u16 savedBg0Hofs;
    u16 savedBg0Vofs;
    u16 savedBldCnt;
    u8 savedTextColor[3];
    // The step of RunHelpSystemCallback: 0 waits for a button, 1 saves, 2 loads graphics, 3 draws,
    // 4 turns the display on, 5 runs the menu, 6 and 7 restore, and 8 hands the frame back.
    u8 state;
};

static HelpSystemVideoState sVideoState;
// Holds the whole video memory area that the help screen overwrites, so its size must be that of
// the fill in step 2.
static u8 sMapTilesBackup[HELP_MAP_TILES_SIZE];

u8 GetHelpSystemMenuLevel(void)
{
    // 0 is the topic list, 1 an item list and 2 an answer page.
    return gHelpSystemState.level;
}

static void HelpSystem_BuildTopicList(HelpSystemListMenu *menu, HelpSystemListMenuItem *items);
static void HelpSystem_BuildWelcomePage(HelpSystemListMenu *menu);

static void SetBackdrop(void)
{
    // Palette memory is a byte array here, so the 16-bit colour is written low byte first.
    gPcPltt[0] = (u8)HELP_BACKDROP_COLOR;
    gPcPltt[1] = (u8)(HELP_BACKDROP_COLOR >> 8);
}

bool8 RunHelpSystemCallback(void)
{
    // One step runs per call. TRUE means that the help screen holds this frame, FALSE that the
    // game goes on with its own work.
    switch (sVideoState.state)
    {
    case 0:
    {
        sInHelpSystem = FALSE;
        // In the other button modes L and R belong to the game, so nothing is opened and no error
        // sound is played.
        if (gSaveBlock2Ptr->optionsButtonMode != OPTIONS_BUTTON_MODE_HELP)
            return FALSE;
        bool8 l = (gMain.newKeys & L_BUTTON) != 0;
        bool8 r = (gMain.newKeys & R_BUTTON) != 0 && !gHelpSystemToggleWithRButtonDisabled;
        if (!l && !r)
            return FALSE;
        // Tested only after a button press, so the error sound answers the player and does not
        // repeat each frame.
        if (!HelpSystem_IsSinglePlayer() || !gHelpSystemEnabled)
        {
            PlaySE(SE_HELP_ERROR);
            return FALSE;
        }
        // Both effect players are stopped before the opening sound, so a running effect does not
        // sound over it.
        sq4MPlayStop(&gMPlayInfo_SE1);
        sq4MPlayStop(&gMPlayInfo_SE2);
        PlaySE(SE_HELP_OPEN);
        // Sets the music on all tracks to 128 of 256, half volume; step 7 brings it back to 256.
        if (!gDisableHelpSystemVolumeReduce)
            sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, HELP_VOLUME_HALF);
        sInHelpSystem = TRUE;
        // The covered screen's blank callbacks must be off before the next steps, or they would go
        // on writing to the display that help is taking over.
        SaveCallbacks();
        DmaStop(0);
        sVideoState.state = 1;
        return TRUE;
    }
    case 1:
        // The copy is requested one step ahead of the fill that overwrites the same area in step
        // 2.
        SaveMapTiles();
        SaveMapGPURegs();
        SaveMapTextColors();
        SetBackdrop();
        // Must follow SaveMapGPURegs: blanked first, the display register would be saved as 0 and
        // the covered screen would come back dark.
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sVideoState.state = 2;
        break;
    case 2:
        RequestDma3Fill(0, gPcVram + HELP_MAP_TILES_OFFSET, HELP_MAP_TILES_SIZE, 1);
        memcpy(gPcPltt, sPals, sizeof(sPals));
        // The buffer is cleared over the full size and then overlaid with the tiles, so no remains
        // of earlier use show up. Whatever it held before is lost.
        memset(gDecompressionBuffer, 0, HELP_MAP_TILES_SIZE);
        memcpy(gDecompressionBuffer, sTiles, sizeof(sTiles));
        sVideoState.state = 3;
        break;
    case 3:
        HS_BufferFillMapWithTile1FF();
        // Sets the text colours for all drawing that follows, so it comes before the first text
        // and after the old colours were saved in step 1.
        GenerateFontHalfRowLookupTable(1, 15, 2);
        HS_ShowOrHideWordHELPinTopLeft(TRUE);
        HS_ShowOrHideControlsGuideInTopRight(TRUE);
        HelpSystem_FillPanel1();
        // Has to come before the welcome page is built, which sets this state to 8. A reset
        // afterwards would skip the wait for A.
        gHelpSystemListMenu.state = 0;
        if (HelpSystem_UpdateHasntSeenIntro())
            HelpSystem_BuildWelcomePage(&gHelpSystemListMenu);
        else
            HelpSystem_BuildTopicList(&gHelpSystemListMenu, gHelpSystemListMenuItems);
        HS_ShowOrHideHeaderAndFooterLines_Lighter(TRUE);
        HS_ShowOrHideVerticalBlackBarsAlongSides(TRUE);
        CommitTilemap();
        sVideoState.state = 4;
        break;
    case 4:
        // Blending and scroll left by the covered screen would distort the help background. The
        // display register is written last, so the layer appears only when everything else is set.
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BG0HOFS, 0);
        SetGpuReg(REG_OFFSET_BG0VOFS, 0);
        SetGpuReg(REG_OFFSET_BG0CNT, HELP_BG0CNT);
        SetGpuReg(REG_OFFSET_DISPCNT, HELP_DISPCNT_BG0);
        sVideoState.state = 5;
        break;
    case 5:
        if (!RunHelpMenuSubroutine(&gHelpSystemListMenu, gHelpSystemListMenuItems))
        {
            PlaySE(SE_HELP_CLOSE);
            sVideoState.state = 6;
        }
        break;
    case 6:
        // The display goes dark before the tiles are copied back, so the help map is never seen
        // with the wrong tiles.
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        RestoreMapTiles();
        // Covers all 512 colours, background and sprites. The old colours were not kept, so the
        // covered screen comes back in the plain backdrop colour until its own palette is loaded
        // again.
        for (u32 i = 0; i < 512; i++)
        {
            gPcPltt[i * 2] = (u8)HELP_BACKDROP_COLOR;
            gPcPltt[i * 2 + 1] = (u8)(HELP_BACKDROP_COLOR >> 8);
        }
        sVideoState.state = 7;
        break;
    case 7:
        if (!gDisableHelpSystemVolumeReduce)
            sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, HELP_VOLUME_FULL);
        RestoreMapTextColors();
        // Turns the covered screen's layers on again, one step after its tiles were requested
        // back.
        RestoreGPURegs();
        sVideoState.state = 8;
        break;
    // Step 8: the callbacks return last, when the registers are already restored. FALSE gives this
    // same frame back to the game.
    default:
        RestoreCallbacks();
        sInHelpSystem = FALSE;
        sVideoState.state = 0;
        return FALSE;
    }
    return TRUE;
}

void SaveCallbacks(void)
{
    sVideoState.savedVblankCb = gMain.vblankCallback;
    sVideoState.savedHblankCb = gMain.hblankCallback;
    // Cleared after saving. A second call without RestoreCallbacks in between would save these
    // nulls and lose the real callbacks.
    gMain.vblankCallback = nullptr;
    gMain.hblankCallback = nullptr;
}

void RestoreCallbacks(void)
{
    gMain.vblankCallback = sVideoState.savedVblankCb;
    gMain.hblankCallback = sVideoState.savedHblankCb;
}

void SaveMapGPURegs(void)
{
    sVideoState.savedDispCnt = GetGpuReg(REG_OFFSET_DISPCNT);
    sVideoState.savedBg0Cnt = GetGpuReg(REG_OFFSET_BG0CNT);
    sVideoState.savedBg0Hofs = GetGpuReg(REG_OFFSET_BG0HOFS);
    sVideoState.savedBg0Vofs = GetGpuReg(REG_OFFSET_BG0VOFS);
    sVideoState.savedBldCnt = GetGpuReg(REG_OFFSET_BLDCNT);
}

void RestoreGPURegs(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, sVideoState.savedBldCnt);
    SetGpuReg(REG_OFFSET_BG0HOFS, sVideoState.savedBg0Hofs);
    SetGpuReg(REG_OFFSET_BG0VOFS, sVideoState.savedBg0Vofs);
    SetGpuReg(REG_OFFSET_BG0CNT, sVideoState.savedBg0Cnt);
    // Comes last so that the layers turn on with their scroll, control and blend values already in
    // place.
    SetGpuReg(REG_OFFSET_DISPCNT, sVideoState.savedDispCnt);
}

void SaveMapTiles(void)
{
    RequestDma3Copy(gPcVram + HELP_MAP_TILES_OFFSET, sMapTilesBackup, HELP_MAP_TILES_SIZE, 1);
}

void RestoreMapTiles(void)
{
    RequestDma3Copy(sMapTilesBackup, gPcVram + HELP_MAP_TILES_OFFSET, HELP_MAP_TILES_SIZE, 1);
}

void SaveMapTextColors(void)
{
    SaveTextColors(&sVideoState.savedTextColor[0], &sVideoState.savedTextColor[1], &sVideoState.savedTextColor[2]);
}

void RestoreMapTextColors(void)
{
    RestoreTextColors(&sVideoState.savedTextColor[0], &sVideoState.savedTextColor[1],
                      &sVideoState.savedTextColor[2]);
}

// --- Text rendering ---

#define FLAG_SYS_MET_TOBIN 0x834
// Added to the operand of an extra symbol code: operand 5 draws glyph 0x105, beyond the reach of a
// single text byte.
#define HELP_GLYPH_PAGE_2 0x100
// Names put into a text are plain glyphs: no placeholder inside them is
// expanded.
#define HELP_NAME_DEPTH 1

PC_ASSET_DATA(u8, gText_HelpTobin, HELP_NAME_CAPACITY);
PC_ASSET_DATA(u8, gText_HelpSomeone, HELP_NAME_CAPACITY);

typedef void (*GlyphDecoder)(u16 glyphId, bool32 isJapanese);

static GlyphDecoder DecoderOf(u8 fontId)
{
    // An unknown font id falls back to the normal glyphs. MetricsOf must fall back in the same
    // way, or line height and glyphs would not match.
    switch (fontId)
    {
    case FONT_SMALL: return DecompressGlyph_Small;
    case FONT_MALE: return DecompressGlyph_Male;
    case FONT_FEMALE: return DecompressGlyph_Female;
    default: return DecompressGlyph_Normal;
    }
}

// The font whose metrics a font id draws with: the normal font stands in
// for the ids drawn with its glyphs.
static const FontInfo &MetricsOf(u8 fontId)
{
    switch (fontId)
    {
    case FONT_SMALL:
    case FONT_MALE:
    case FONT_FEMALE: return gFontInfos[fontId];
    default: return gFontInfos[FONT_NORMAL];
    }
}

// A pen on a tile-ordered 4-bit surface of width x height pixels.
struct HelpPen
{
    u8 fontId;
    u8 *dest;
    // The column to which a newline returns.
    u16 left;
    u16 x;
    u16 y;
    // Width and height are in pixels, while the public functions take them in tiles.
    u16 width;
    u16 height;
};

static void DrawGlyphAt(u8 fontId, u16 glyph, u8 *dest, u16 x, u16 y, u16 width, u16 height)
{
    // Decoding happens even when the glyph lies outside the surface, because PenGlyph afterwards
    // takes the advance from gGlyphInfo.
    DecoderOf(fontId)(glyph, FALSE);
    if (x < width && y < height)
        CopyGlyphToWindow_Parameterized(dest, x, y, width, height);
}

void DecompressAndRenderGlyph(u8 fontId, u16 glyph, u8 *dest, u8 x, u8 y, u8 width, u8 height)
{
    // x and y are in pixels but the size is in tiles: a width of 32 becomes 256, which no longer
    // fits in a byte, hence the wider type.
    if (dest != nullptr)
        DrawGlyphAt(fontId, glyph, dest, x, y, (u16)(width * 8), (u16)(height * 8));
}

static void PenGlyph(HelpPen &pen, u16 glyph)
{
    DrawGlyphAt(pen.fontId, glyph, pen.dest, pen.x, pen.y, pen.width, pen.height);
    pen.x = (u16)(pen.x + gGlyphInfo.width);
}

// A keypad icon from the icon sheet, colour 0 transparent, read only from
// whole rows of tiles inside the sheet.
static void PenKeypadIcon(HelpPen &pen, u8 iconId)
{
    // A tile of 8 x 8 pixels at 4 bits each takes 32 bytes.
    const u32 sheetTiles = sizeof(gKeypadIconTiles) / 32;
    const u32 rowTiles = KEYPAD_ICON_SHEET_WIDTH / 8;
    u16 offset = GetKeypadIconTileOffset(iconId);
    u8 iconWidth = GetKeypadIconWidth(iconId);
    if (offset < sheetTiles && pen.x < pen.width && pen.y < pen.height)
    {
        // Counts only complete rows below the offset. With 64 tiles, 16 to a row and an offset of
        // 20, (64 - 20) / 16 gives 2 rows, so at most 16 pixels of height are read.
        u32 rows = (sheetTiles - offset) / rowTiles;
        u16 width = iconWidth < KEYPAD_ICON_SHEET_WIDTH ? iconWidth : (u16)KEYPAD_ICON_SHEET_WIDTH;
        u16 height = GetKeypadIconHeight(iconId);
        if (height > rows * 8)
            height = (u16)(rows * 8);
        Bitmap src = {gKeypadIconTiles + offset * 32, KEYPAD_ICON_SHEET_WIDTH, (u16)(rows * 8)};
        Bitmap dst = {pen.dest, pen.width, pen.height};
        BlitBitmapRect4Bit(&src, &dst, 0, 0, pen.x, pen.y, width, height, 0);
    }
    // The pen moves on even when the icon was not drawn, so the text after it keeps its place.
    pen.x = (u16)(pen.x + iconWidth + MetricsOf(pen.fontId).letterSpacing);
}

static void PenText(HelpPen &pen, TextReader in, u8 depth);

// The player's name, and the storage PC's owner in place of the first
// string variable: the help screen opens over any screen, so the string
// variables hold nothing of its own.
static void PenPlaceholder(HelpPen &pen, u8 id, u8 depth)
{
    // The text itself runs at depth 0 and a name at depth 1, where this returns. That also ends
    // the recursion between PenText and PenPlaceholder.
    if (depth >= HELP_NAME_DEPTH)
        return;
    switch (id)
    {
    case PLACEHOLDER_ID_PLAYER:
        // The array's size goes along with the name, so reading is bounded by the field and not
        // just by an end code.
        if (gSaveBlock2Ptr != nullptr)
            PenText(pen, ReadText(gSaveBlock2Ptr->playerName, sizeof(gSaveBlock2Ptr->playerName)), (u8)(depth + 1));
        break;
    case PLACEHOLDER_ID_STRING_VAR_1:
        if (FlagGet(FLAG_SYS_MET_TOBIN))
            PenText(pen, ReadText(gText_HelpTobin, sizeof(gText_HelpTobin)), (u8)(depth + 1));
        else
            PenText(pen, ReadText(gText_HelpSomeone, sizeof(gText_HelpSomeone)), (u8)(depth + 1));
        break;
    }
}

static void PenText(HelpPen &pen, TextReader in, u8 depth)
{
    for (;;)
    {
        u8 c = NextTextByte(in);
        switch (c)
        {
        case EOS: return;
        case CHAR_NEWLINE:
            // The pen goes back to the text's own left edge, not to column 0. With a letter height
            // of 14 and a spacing of 2, y grows by 16.
            pen.x = pen.left;
            pen.y = (u16)(pen.y + MetricsOf(pen.fontId).maxLetterHeight + MetricsOf(pen.fontId).lineSpacing);
            break;
        case PLACEHOLDER_BEGIN:
        case CHAR_KEYPAD_ICON:
        case CHAR_EXTRA_SYMBOL:
        {
            // An end code in place of the operand still ends the text.
            u8 operand = NextTextByte(in);
            if (operand == EOS)
                return;
            if (c == PLACEHOLDER_BEGIN)
                PenPlaceholder(pen, operand, depth);
            else if (c == CHAR_KEYPAD_ICON)
                PenKeypadIcon(pen, operand);
            else
                PenGlyph(pen, (u16)(HELP_GLYPH_PAGE_2 + operand));
            break;
        }
        case CHAR_PROMPT_SCROLL:
        case CHAR_PROMPT_CLEAR:
            // Nothing waits on the help screen.
            break;
        case EXT_CTRL_CODE_BEGIN:
        {
            u8 code = NextTextByte(in);
            if (code == EOS)
                return;
            if (code == 0 || code > TEXTCODE_LAST)
            {
                PenGlyph(pen, code);   // not a control code: drawn as text printers draw it
                break;
            }
            // The help screen keeps its own colours and layout: the codes
            // and their operands are passed over.
            for (u8 i = 0; i < GetTextCodeOperandCount(code); i++)
                if (NextTextByte(in) == EOS)
                    return;
            // For this code the byte after the counted operands is the glyph to draw, even if its
            // value would otherwise be a control code; only the end code keeps its meaning.
            if (code == TEXTCODE_LITERAL)
            {
                u8 literal = NextTextByte(in);
                if (literal == EOS)
                    return;
                PenGlyph(pen, literal);
            }
            break;
        }
        default: PenGlyph(pen, c); break;
        }
    }
}

void HelpSystemRenderText(u8 fontId, u8 *dest, const u8 *text, u8 x, u8 y, u8 width, u8 height)
{
    if (dest == nullptr || text == nullptr)
        return;
    // x is passed twice: as the left edge for newlines and as the starting position.
    HelpPen pen = {fontId, dest, x, x, y, (u16)(width * 8), (u16)(height * 8)};
    PenText(pen, ReadText(text), 0);
}

// --- Menu contents ---

static bool8 HasGottenAtLeastOneHM(void)
{
    static const u16 flags[] = {0x237, 0x238, 0x239, 0x23A, 0x23B, 0x2EF, 0x1F1};
    // One set flag is enough.
    for (u16 flag : flags)
        if (FlagGet(flag))
            return TRUE;
    return FALSE;
}

struct HelpFlagRule
{
    // Both ends are included, so a rule for a single id has first equal to last.
    u8 first;
    u8 last;
    u16 flag;   // 0: HM, 0xFFFF: never
};

// These three values have a special meaning in the flag field and so cannot be used there as real
// flag ids.
#define HM_RULE 0
#define NEVER_RULE 0xFFFF
#define ALWAYS_RULE 0xFFFE

// Ids without a rule are enabled. Here 5 has none and is always offered, 14 falls into 13 to 15
// and needs flag 0x828, and the last rule shuts out every id from 45 on, where the text table
// ends.
static const HelpFlagRule sWhatToDoRules[] = {
    {0, 0, NEVER_RULE},
    {4, 4, 0x2CF},
    {7, 7, 0x895},
    {11, 11, 0x8A4},
    {24, 24, 0x8A4},
    {12, 12, 0x820},
    {25, 25, 0x820},
    {27, 27, 0x820},
    {30, 30, 0x820},
    {32, 33, 0x820},
    {6, 6, 0x891},
    {10, 10, 0x891},
    {16, 16, 0x891},
    {19, 19, 0x891},
    {22, 22, 0x891},
    {35, 36, 0x891},
    {21, 21, 0x829},
    {23, 23, 0x829},
    {28, 28, HM_RULE},
    {40, 40, HM_RULE},
    {39, 39, 0x29B},
    {44, 44, 0x892},
    {9, 9, 0x828},
    {13, 15, 0x828},
    {17, 18, 0x828},
    {20, 20, 0x828},
    {26, 26, 0x828},
    {29, 29, 0x828},
    {31, 31, 0x828},
    {37, 37, 0x828},
    {45, 255, NEVER_RULE},
};

// Ids 4, 14 and 34 are missing because IsHelpSystemSubmenuEnabled decides them before it comes
// here. The last rule starts at 49, the size of this topic's text table.
static const HelpFlagRule sHowToDoRules[] = {
    {0, 0, NEVER_RULE},
    {1, 1, 0x829},
    {30, 30, 0x829},
    {37, 37, 0x829},
    {2, 3, 0x828},
    {5, 5, 0x828},
    {7, 9, 0x828},
    {13, 13, 0x828},
    {32, 33, 0x828},
    {35, 35, 0x828},
    {43, 44, 0x828},
    {6, 6, ALWAYS_RULE},
    {10, 12, ALWAYS_RULE},
    {15, 15, 0x820},
    {16, 17, HM_RULE},
    {18, 18, 0x271},
    {48, 48, 0x82C},
    {49, 255, NEVER_RULE},
};

// Id 0 has no rule here and is enabled, while the two tables above never offer it.
static const HelpFlagRule sTermsRules[] = {
    {1, 2, 0x828},
    {4, 13, 0x828},
    {16, 16, 0x828},
    {19, 21, 0x828},
    {3, 3, 0x8A4},
    {15, 15, 0x8A4},
    {18, 18, 0x8A4},
    {39, 39, 0x8A4},
    {36, 37, HM_RULE},
};

static const HelpFlagRule sAboutGameRules[] = {
    {5, 5, 0x820},
    {6, 6, 0x821},
};

template <size_t N>
static bool8 ApplyRules(const HelpFlagRule (&rules)[N], u8 id)
{
    // The first rule that contains the id decides and later ones are not looked at, so overlapping
    // ranges would depend on their order.
    for (const HelpFlagRule &rule : rules)
    {
        if (id < rule.first || id > rule.last)
            continue;
        if (rule.flag == NEVER_RULE)
            return FALSE;
        if (rule.flag == ALWAYS_RULE)
            return TRUE;
        if (rule.flag == HM_RULE)
            return HasGottenAtLeastOneHM();
        return FlagGet(rule.flag);
    }
    return TRUE;
}

bool8 IsHelpSystemSubmenuEnabled(u8 id)
{
    // The same id means a different item under each topic, so the answer is right only when the
    // current topic is already stored.
    switch (gHelpSystemState.topic)
    {
    case TOPIC_WHAT_TO_DO:
        return ApplyRules(sWhatToDoRules, id);
    case TOPIC_HOW_TO_DO:
        // Needs a count of at least two; one is not enough.
        if (id == 4 || id == 34)
            return GetVardaCritterdexCount(1) > 1;
        if (id == 14)
            return CheckBagHasItem(ITEM_HELP_BAG_CHECK, 1);
        return ApplyRules(sHowToDoRules, id);
    case TOPIC_TERMS:
        return ApplyRules(sTermsRules, id);
    case TOPIC_ABOUT_GAME:
        return ApplyRules(sAboutGameRules, id);
    default:
        return TRUE;
    }
}

// Adds an item when room is left; FALSE when the list is full.
static bool8 AddItem(HelpSystemListMenuItem *items, u16 *count, const u8 *label, s32 id)
{
    // The count is also the next free slot, so it is tested before the write and grows only after
    // it.
    if (*count >= HELP_LIST_ITEMS_CAPACITY)
        return FALSE;
    items[*count].label = label;
    items[*count].index = id;
    (*count)++;
    return TRUE;
}

static const u8 sNoText[] = {EOS};

static const u8 *OrNoText(const u8 *text)
{
    return text != nullptr ? text : sNoText;
}

// The label of an item of the current topic; null for none.
static const u8 *ItemLabel(u8 id, bool8 answer)
{
    // Rejects the exit topic, which has no row in the tables.
    if (gHelpSystemState.topic >= TOPIC_LISTS)
        return nullptr;
    const HelpTextTable &t = sHelpTextTables[gHelpSystemState.topic];
    // The ids come from data lists, so they are checked here: with a count of 16, id 15 has a text
    // and id 16 gives null.
    if (id >= t.count)
        return nullptr;
    return HelpTextAt(answer ? t.texts[id] : t.labels[id]);
}

// The description of a topic item (the exit item has its own).
static const u8 *MouseoverOf(s32 topic)
{
    // Any value that is not a topic id, such as a negative menu code, shows the exit description.
    u8 shown = topic >= 0 && topic < TOPIC_COUNT ? (u8)topic : (u8)TOPIC_EXIT;
    return OrNoText(HelpTextAt(PcAddrOf(sHelpSystemTopicMouseoverDescriptionPtrs[shown])));
}

static void HelpSystem_BuildTopicList(HelpSystemListMenu *menu, HelpSystemListMenuItem *items)
{
    u16 count = 0;
    u16 context = sHelpSystemContextId;
    // An unknown context adds nothing, which leaves the list with the exit item alone.
    if (context < HELP_CONTEXT_CAPACITY)
    {
        for (u8 i = 0; i < TOPIC_COUNT; i++)
        {
            u8 topic = sHelpSystemContextTopicOrder[i];
            // The range test comes first because the topic is then used to index the flags.
            if (topic >= TOPIC_COUNT || sHelpSystemContextTopicFlags[context * TOPIC_COUNT + topic] != 1)
                continue;
            AddItem(items, &count, OrNoText(HelpTextAt(PcAddrOf(sHelpSystemTopicPtrs[topic]))), topic);
        }
    }
    // The last one offered closes the screen; with none offered, only it.
    if (count == 0)
        AddItem(items, &count, OrNoText(HelpTextAt(PcAddrOf(sHelpSystemTopicPtrs[TOPIC_EXIT]))), HELP_ITEM_EXIT);
    else
        items[count - 1].index = HELP_ITEM_EXIT;
    menu->sub.items = items;
    menu->sub.totalItems = count;
    // A short list shows just its own items; a longer one shows a window of HELP_LIST_MAX_SHOWED.
    menu->sub.maxShowed = count < HELP_LIST_MAX_SHOWED ? count : HELP_LIST_MAX_SHOWED;
    menu->sub.left = 0;
    menu->sub.top = 0;
    gHelpSystemState.level = 0;
    // The controller is set up after the list fields are filled and before the items and cursor
    // are drawn from them.
    HelpSystem_InitListMenuController(&menu->sub, 0, 0);
    HelpSystem_FillPanel1();
    HS_ShowOrHideHeaderAndFooterLines_Lighter(TRUE);
    HS_ShowOrHideMainWindowText(TRUE);
    PrintListMenuItems();
    PlaceListMenuCursor();
    HS_ShowOrHideToplevelTooltipWindow(TRUE);
    // The list has at least the exit item by now, so the first entry exists.
    HelpSystem_PrintTopicMouseoverDescription(MouseoverOf(items[0].index));
}

static void HelpSystem_BuildWelcomePage(HelpSystemListMenu *menu)
{
    HS_ShowOrHideMainWindowText(TRUE);
    HelpSystem_PrintTextAt(OrNoText(HelpTextAt(PcAddrOf(gText_HelpWelcome))), 0, 0);
    // Starts the chain 8, 9, 10, which waits for A and then builds the topic list.
    menu->state = 8;
}

static bool8 IsBasicTerm(u8 id)
{
    for (u32 i = 0; i < sizeof(sTerms_Basic) && sTerms_Basic[i] != HELP_LIST_END; i++)
        if (sTerms_Basic[i] == id)
            return TRUE;
    return FALSE;
}

// The item ids of a 0xFF-ended list at an address, up to the end of its
// place.
static void AddListItems(HelpSystemListMenuItem *items, u16 *count, PcAddr list, bool8 skipBasic)
{
    u32 room = PcPlaceRoom(list);
    const u8 *ids = room != 0 ? static_cast<const u8 *>(PcPtrAt(list)) : nullptr;
    for (u32 i = 0; ids != nullptr && i < room && ids[i] != HELP_LIST_END; i++)
    {
        u8 id = ids[i];
        // Basic terms are left out here because HelpSystem_BuildItemList appends them as a block;
        // otherwise they would be listed twice.
        if (skipBasic && IsBasicTerm(id))
            continue;
        if (!IsHelpSystemSubmenuEnabled(id))
            continue;
        // A full list ends the loop, and the remaining ids are dropped.
        if (!AddItem(items, count, OrNoText(ItemLabel(id, FALSE)), id))
            return;
    }
}

static void HelpSystem_BuildItemList(HelpSystemListMenu *menu, HelpSystemListMenuItem *items)
{
    u16 count = 0;
    u16 context = sHelpSystemContextId;
    u8 topic = gHelpSystemState.topic;
    // Only the terms topic has this block, and only once the flag is set.
    bool8 basic = topic == TOPIC_TERMS && FlagGet(FLAG_HELP_BASIC_TERMS);
    if (context < HELP_CONTEXT_CAPACITY && topic < TOPIC_LISTS)
    {
        // With five lists to a context, context 3 and topic 2 use entry 3 * 5 + 2 = 17.
        AddListItems(items, &count, sHelpSystemSubmenuItemLists[context * TOPIC_LISTS + topic], basic);
        if (basic)
        {
            u16 before = gHelpSystemState.topic;
            gHelpSystemState.topic = TOPIC_TERMS;
            // These are added without asking IsHelpSystemSubmenuEnabled, so a basic term shows
            // even when its rule would hide it.
            for (u32 i = 0; i < sizeof(sTerms_Basic) && sTerms_Basic[i] != HELP_LIST_END; i++)
                if (!AddItem(items, &count, OrNoText(ItemLabel(sTerms_Basic[i], FALSE)), sTerms_Basic[i]))
                    break;
            gHelpSystemState.topic = (u8)before;
        }
    }
    // An item list must end with a way out. When it is full, the exit item takes the place of the
    // last entry and the count stays the same.
    if (count < HELP_LIST_ITEMS_CAPACITY)
        AddItem(items, &count, OrNoText(HelpTextAt(PcAddrOf(gText_HelpExit))), HELP_ITEM_EXIT);
    else
        items[count - 1] = {OrNoText(HelpTextAt(PcAddrOf(gText_HelpExit))), HELP_ITEM_EXIT};
    menu->sub.items = items;
    menu->sub.totalItems = count;
    menu->sub.maxShowed = count < HELP_LIST_MAX_SHOWED ? count : HELP_LIST_MAX_SHOWED;
    menu->sub.left = 0;
    // Leaves the rows above the list free for the topic's name; the topic list itself starts at 0.
    menu->sub.top = 16;
    HelpSystem_InitListMenuController(&menu->sub, 0, 0);
    HelpSystem_FillPanel1();
    HS_ShowOrHideHeaderAndFooterLines_Lighter(TRUE);
    HS_ShowOrHideHeaderLine_Darker_FooterStyle(TRUE);
    HS_ShowOrHideMainWindowText(TRUE);
    HelpSystem_PrintTextInTopLeftCorner(OrNoText(HelpTextAt(PcAddrOf(sHelpSystemTopicPtrs[topic]))));
    PrintListMenuItems();
    PlaceListMenuCursor();
    HS_UpdateMenuScrollArrows();
    HelpSystem_SetInputDelay(2);
}

bool8 RunHelpMenuSubroutine(HelpSystemListMenu *menu, HelpSystemListMenuItem *items)
{
    s32 input;
    // States 0, 3, 6 and 9 wait for input; the others do their work and move on in a single call.
    // FALSE closes the help screen and leaves the state as it is, which is why the callback resets
    // it on opening.
    switch (menu->state)
    {
    case 0:
        input = HelpSystem_GetMenuInput();
        // On the topic list both codes close the screen. On the item list only -6 does, and the
        // exit item leads back to the topics.
        if (input == -6 || input == HELP_ITEM_EXIT)
            return FALSE;
        // These codes leave the topic unchosen and only redraw the description for the item now
        // under the cursor.
        if (input == -4 || input == -5)
        {
            HelpSystem_PrintTopicMouseoverDescription(MouseoverOf(HelpSystem_GetCursorItem()));
        }
        else if (input >= 0)
        {
            // The value is the chosen item's id, not its row: the topic list stores topic ids
            // there. State 1 relies on it being set.
            gHelpSystemState.topic = (u8)input;
            menu->state = 1;
        }
        break;
    case 1:
        gHelpSystemState.level = 1;
        HS_ShowOrHideToplevelTooltipWindow(FALSE);
        HelpSystem_BuildItemList(menu, items);
        menu->state = 3;
        break;
    case 2:
        // The topic list draws no scroll arrows, so those of the item list have to be removed
        // here.
        HS_ShowOrHideScrollArrows(0, FALSE);
        HS_ShowOrHideScrollArrows(1, FALSE);
        gHelpSystemState.level = 0;
        HelpSystem_BuildTopicList(menu, items);
        menu->state = 0;
        break;
    case 3:
        input = HelpSystem_GetMenuInput();
        if (input == -6)
            return FALSE;
        if (input == HELP_ITEM_EXIT)
            menu->state = 2;
        else if (input >= 0)
        {
            // Despite its name this holds the id of the chosen item, which state 4 uses to look up
            // both question and answer.
            gHelpSystemState.scrollSub = (u8)input;
            menu->state = 4;
        }
        break;
    case 4:
        gHelpSystemState.level = 2;
        // The answer page: the light panel and background, the darker lines.
        HS_SetMainWindowBgBrightness(TRUE);
        HelpSystem_FillPanel2();
        HS_ShowOrHideScrollArrows(0, FALSE);
        HS_ShowOrHideScrollArrows(1, FALSE);
        HS_ShowOrHideHeaderAndFooterLines_Darker(TRUE);
        HelpSystem_PrintQuestionAndAnswerPair(OrNoText(ItemLabel(gHelpSystemState.scrollSub, FALSE)),
                                              OrNoText(ItemLabel(gHelpSystemState.scrollSub, TRUE)));
        menu->state = 6;
        break;
    case 5:
        gHelpSystemState.level = 1;
        // The answer page has overwritten the panel, so the list is built and drawn anew, with its
        // position back at zero.
        HelpSystem_BuildItemList(menu, items);
        menu->state = 3;
        break;
    case 6:
        // A and B go one level back to the items, while L and R close the whole help screen.
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            PlaySE(SE_SELECT);
            menu->state = 5;
        }
        else if (gMain.newKeys & (L_BUTTON | R_BUTTON))
            return FALSE;
        break;
    case 8:
        // Passes one call without reading the keys, so the welcome page cannot be dismissed in the
        // call that first handles it.
        menu->state = 9;
        break;
    case 9:
        // Only A leads on from the welcome page; B, L and R do nothing here.
        if (gMain.newKeys & A_BUTTON)
        {
            PlaySE(SE_SELECT);
            menu->state = 10;
        }
        break;
    case 10:
        HelpSystem_BuildTopicList(menu, items);
        menu->state = 0;
        break;
    default:
        menu->state = 0;
        break;
    }
    // Shared by every path that keeps the screen open, so the states above only change the map and
    // need no commit of their own.
    CommitTilemap();
    return TRUE;
}
