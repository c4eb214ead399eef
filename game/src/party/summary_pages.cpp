// The summary screen's pages: background graphics, the seven text windows,
// the strings prepared from the shown creature, every print with its place,
// font and colours, the trainer memo and egg origin, the type icons and the
// page indicator.
#include "party/summary_pages.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/battle_critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "critter/move_relearner.h"
#include "critter/daycare.h"
#include "frontend/region_map.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "link/link.h"
#include "link/trade.h"
#include "battle/battle_setup.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "script/field_specials.h"
#include "system/save_blocks.h"

// Turns the shown creature into text and tiles for the summary screen. The graphics loader and the
// string buffering each do one stage per call until they return TRUE; the strings land in the
// shared screen record, and the print functions take their prepared text from there. The seven
// windows are reached through windowIds, and a slot holding WINDOW_NONE makes the draws into it do
// nothing. During a page flip, the flip task calls the header and pane printers at set steps and
// copies the windows and layers to video memory after them.
PC_ASSET_DATA(BgTemplate, sBgTempaltes, 4);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Permanent_Bg1, 3);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Permanent_Bg2, 3);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Info, 4);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Skills, 4);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Moves, 4);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Dummy, 1);
PC_ASSET_DATA(SummaryTextColors, sLevelNickTextColors, 4);
PC_ASSET_DATA(SummaryTextColors, sPrintMoveTextColors, 4);
// Sixteen colours per block. The loaders below use blocks 0 to 6, so the asset must hold at least
// seven.
PC_ASSET_DATA(u16, gSummaryScreen_Bg_Pal, SUMMARY_BG_PALETTES * 16);
PC_ASSET_DATA(u16, sTextHeaderPalette, 16);
PC_ASSET_DATA(u16, sTextMovesPalette, 16);
PC_ASSET_DATA(u32, gSummaryScreen_Bg_Gfx, SUMMARY_GFX_CAPACITY / 4);
PC_ASSET_DATA(u32, sBgTilemap_MovesPage, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, sBgTilemap_MovesInfoPage, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, gSummaryScreen_PageEgg_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, gSummaryScreen_PageMoves_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, gSummaryScreen_PageMovesInfo_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, gSummaryScreen_PageInfo_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(u32, gSummaryScreen_PageSkills_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_DATA(AbilityName, gAbilityNames, ABILITIES_COUNT);
// These are asset addresses, not C pointers: CopyTextAt turns each one into readable bytes and
// limits the read. Nature names and move descriptions go the same way.
PC_ASSET_DATA(PcAddr, gAbilityDescriptionPointers, ABILITIES_COUNT);
PC_ASSET_ADDRS(gAbilityDescriptionPointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, gNatureNamePointers, 25);
PC_ASSET_ADDRS(gNatureNamePointers, 0, sizeof(PcAddr));

PC_ASSET_DATA(u8, gText_CritterSum_DexNoUnknown, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Item_None, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MaleSymbol, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FemaleSymbol, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Slash, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_OneHyphen, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_TwoHyphens, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_PP, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ExpPoints, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_NextLv, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_PageName_CritterInfo, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_PageName_CritterSkills, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_PageName_KnownMoves, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_Cancel, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_PageCancel, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_Page, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_PageDetail, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_Pick, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_PickSwitch, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Controls_PickDelete, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Somewhere, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ATrade, SUMMARY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggHatch_LongTime, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggHatch_SomeTime, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggHatch_Soon, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggHatch_AlmostReady, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggOrigin_DayCare, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggOrigin_Trade, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggOrigin_TravelingMan, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggOrigin_NicePlace, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_EggOrigin_Spa, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Met, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Met_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_FatefulEncounterMet, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_FatefulEncounterMet_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Hatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_Hatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_FatefulEncounterHatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_FatefulEncounterHatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ApparentlyMet, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ApparentlyMet_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ApparentlyFatefulEncounterHatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_ApparentlyFatefulEncounterHatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_MetInATrade, SUMMARY_MEMO_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterSum_MetInATrade_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);

// Ordered from the longest wait to the shortest. PrintInfoPage names the same four texts directly,
// so reordering this table does not affect it.
const u8 *const sEggHatchTimeTexts[SUMMARY_EGG_HATCH_TEXTS] = {
    gText_CritterSum_EggHatch_LongTime,
    gText_CritterSum_EggHatch_SomeTime,
    gText_CritterSum_EggHatch_Soon,
    gText_CritterSum_EggHatch_AlmostReady,
};

// Indexed by CritterSum_EggOriginIndex. Entries 1, 3 and 6 hold the same trade text because each
// is reached from the entry before it by adding 1 when the owner differs. A new order here needs
// new arithmetic there.
const u8 *const sEggOriginTexts[SUMMARY_EGG_ORIGIN_TEXTS] = {
    gText_CritterSum_EggOrigin_DayCare,
    gText_CritterSum_EggOrigin_Trade,
    gText_CritterSum_EggOrigin_TravelingMan,
    gText_CritterSum_EggOrigin_Trade,
    gText_CritterSum_EggOrigin_NicePlace,
    gText_CritterSum_EggOrigin_Spa,
    gText_CritterSum_EggOrigin_Trade,
};

// Each memo template and its twin for a bold or gentle nature.
static const u8 *const sMemoTwins[][2] = {
    {gText_CritterSum_Met, gText_CritterSum_Met_BoldGentleGrammar},
    {gText_CritterSum_FatefulEncounterMet, gText_CritterSum_FatefulEncounterMet_BoldGentleGrammar},
    {gText_CritterSum_Hatched, gText_CritterSum_Hatched_BoldGentleGrammar},
    {gText_CritterSum_FatefulEncounterHatched, gText_CritterSum_FatefulEncounterHatched_BoldGentleGrammar},
    {gText_CritterSum_ApparentlyMet, gText_CritterSum_ApparentlyMet_BoldGentleGrammar},
    {gText_CritterSum_ApparentlyFatefulEncounterHatched,
     gText_CritterSum_ApparentlyFatefulEncounterHatched_BoldGentleGrammar},
    {gText_CritterSum_MetInATrade, gText_CritterSum_MetInATrade_BoldGentleGrammar},
};

#define SUMMARY_FONT FONT_NORMAL
#define PRINT_NOW (-1)   // speed 0xFF
#define TEXT_SET_BODY 0
#define TEXT_SET_HEADER 1
#define TEXT_SET_MALE 2
#define TEXT_SET_FEMALE 3
// These numbers index windowIds. Slots 0 to 2 are filled from a header set and 3 to 6 from a page
// set, so the values are tied to the order of the template arrays.
#define WIN_PAGE_NAME 0
#define WIN_CONTROLS 1
#define WIN_LVL_NICK 2
#define WIN_RIGHT_PANE 3
#define WIN_BOTTOM_PANE 4
#define WIN_ABILITY_OR_TYPES 5
#define WIN_MOVE_INFO_TYPES 6
#define SPECIES_SEXED_FEMALE_LINE 29
#define SPECIES_SEXED_MALE_LINE 32
#define NATURE_BOLD 5
#define PAGE_TILES_X 13
#define PAGE_TILES_COLUMNS 6

static CritterSummaryScreenData *Screen(void)
{
    return sCritterSummaryScreen;
}

static Critter *Shown(void)
{
    return &sCritterSummaryScreen->currentCritter;
}

static u32 Field(s32 field)
{
    return GetCritterData3(Shown(), field, nullptr);
}

// --- Bounded texts ---

// Copies src up to its end or up to cap - 1 letters, and ends dest.
static void CopyBounded(u8 *dest, u32 cap, const u8 *src)
{
    // The end mark is written in every case, so cap must be at least 1, and a null src gives an
    // empty text. With cap 4 a five-letter text keeps three letters.
    u32 i = 0;
    for (; src != nullptr && i + 1 < cap && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

// The search for the end stops at cap - 1, so at least one byte is left for CopyBounded even when
// dest is full. Nothing is added then, and the last byte becomes the end mark.
static void AppendBounded(u8 *dest, u32 cap, const u8 *src)
{
    u32 used = 0;
    while (used + 1 < cap && dest[used] != EOS)
        used++;
    CopyBounded(dest + used, cap - used, src);
}

// A game text an address names, read only inside its place; empty when the
// address names nothing.
static void CopyTextAt(u8 *dest, u32 cap, PcAddr addr)
{
    // A text with no end mark before its place runs out is cut there. Whichever limit comes first,
    // room or cap, dest still gets its own end mark.
    u32 room = PcPlaceRoom(addr);
    const u8 *text = room != 0 ? (const u8 *)PcPtrAtChecked(addr, 1) : nullptr;
    u32 i = 0;
    for (; text != nullptr && i < room && i + 1 < cap && text[i] != EOS; i++)
        dest[i] = text[i];
    dest[i] = EOS;
}

// --- Graphics ---

void CritterSum_LoadShinyOrNormalBgPalettes(void)
{
    CritterSummaryScreenData *s = Screen();
    // An egg uses the normal palettes even if the creature inside is shiny, so the colours do not
    // reveal it.
    bool8 shiny = !s->isEgg && IsCritterShiny(&s->currentCritter);
    // A shiny creature changes two palettes: block 6 replaces 0 in palette 0, and block 5 replaces
    // 1 in palette 1. Offsets count colours, so palette 1 begins at 16.
    LoadPalette(&gSummaryScreen_Bg_Pal[(shiny ? 6 : 0) * 16], 0, PLTT_SIZE_4BPP);
    LoadPalette(&gSummaryScreen_Bg_Pal[(shiny ? 5 : 1) * 16], 16, PLTT_SIZE_4BPP);
}

// Does one stage per call and returns TRUE on the last, after setting the counter back to 0 so
// that the next load starts from the beginning. The caller repeats the call until then, which
// takes at least eight calls.
bool8 CritterSum_HandleLoadBgGfx(void)
{
    CritterSummaryScreenData *s = Screen();
    switch (s->loadBgGfxStep)
    {
    case 0:
        LoadPalette(gSummaryScreen_Bg_Pal, 0, 5 * PLTT_SIZE_4BPP);
        // Has to follow the five-palette load above, which writes blocks 0 and 1 into palettes 0
        // and 1 for shiny creatures too.
        CritterSum_LoadShinyOrNormalBgPalettes();
        break;
    case 1:
        ListMenuLoadStdPalAt(6 * 16, 0);
        LoadPalette(sTextHeaderPalette, 7 * 16, PLTT_SIZE_4BPP);
        break;
    case 2:
        ResetTempTileDataBuffers();
        break;
    case 3:
        DecompressAndCopyTileDataToVram(2, gSummaryScreen_Bg_Gfx, 0, 0, 0);
        break;
    case 4:
        // While the temporary buffers cannot be freed yet, the counter stays put and this stage is
        // tried again on the next call.
        if (FreeTempTileDataBuffersIfPossible() == TRUE)
            return FALSE;
        break;
    case 5:
    case 6:
        break;
    default:
        LoadPalette(sTextMovesPalette, 8 * 16, PLTT_SIZE_4BPP);
        s->loadBgGfxStep = 0;
        return TRUE;
    }
    s->loadBgGfxStep++;
    return FALSE;
}

// --- Windows ---

static const WindowTemplate *PageWindowSet(u8 page)
{
    if (page == CRSS_PAGE_INFO)
        return sWindowTemplates_Info;
    if (page == CRSS_PAGE_MOVES || page == CRSS_PAGE_MOVES_INFO)
        return sWindowTemplates_Moves;
    // Any page without a set of its own gets the skills windows, not just the skills page.
    return sWindowTemplates_Skills;
}

// The order of the templates decides which slot each window gets, and the rest of the code relies
// on fixed slots: the three header windows come first, then the four page windows.
static void AddWindowSets(const WindowTemplate *header, const WindowTemplate *page)
{
    CritterSummaryScreenData *s = Screen();
    for (u8 i = 0; i < 3; i++)
        s->windowIds[i] = (u8)AddWindow(&header[i]);
    for (u8 i = 0; i < 4; i++)
        s->windowIds[3 + i] = (u8)AddWindow(&page[i]);
}

void CritterSum_CreateWindows(void)
{
    CritterSummaryScreenData *s = Screen();
    // The window system is started with the dummy template before any AddWindow call. No flip has
    // happened yet, so the layer 1 header set is used without looking at priorities.
    InitWindows(sWindowTemplates_Dummy);
    memset(s->windowIds, WINDOW_NONE, sizeof(s->windowIds));
    AddWindowSets(sWindowTemplates_Permanent_Bg1, PageWindowSet(s->curPageIndex));
}

void CritterSum_AddWindows(u8 page)
{
    CritterSummaryScreenData *s = Screen();
    // This forgets the ids without freeing anything, so windows still open have to be removed with
    // CritterSum_RemoveWindows beforehand.
    memset(s->windowIds, WINDOW_NONE, sizeof(s->windowIds));
    // The header goes on the front page layer for a right flip into the move-detail page and for
    // left flips to pages other than the moves page; otherwise it goes on the layer behind. With
    // layer 1 at priority 1 and layer 2 at 2, a right flip to the skills page makes usual false
    // and picks the layer 2 set.
    bool8 usual = s->pageFlipDirection == 1 ? page == CRSS_PAGE_MOVES_INFO : page != CRSS_PAGE_MOVES;
    bool8 layer1First = GetBgAttribute(1, BG_ATTR_PRIORITY) < GetBgAttribute(2, BG_ATTR_PRIORITY);
    bool8 useBg1 = usual ? layer1First : !layer1First;
    AddWindowSets(useBg1 ? sWindowTemplates_Permanent_Bg1 : sWindowTemplates_Permanent_Bg2, PageWindowSet(page));
}

void CritterSum_RemoveWindows(u8 page)
{
    (void)page;
    CritterSummaryScreenData *s = Screen();
    for (u8 i = 0; i < SUMMARY_WINDOW_COUNT; i++)
    {
        if (s->windowIds[i] != WINDOW_NONE)
            RemoveWindow(s->windowIds[i]);
        // An id kept after removal would let later prints draw into a freed window, so each slot
        // goes back to WINDOW_NONE. The page argument plays no part.
        s->windowIds[i] = WINDOW_NONE;
    }
}

// --- Strings ---

u16 GetCritterMoveBySlotId(Critter *critter, u8 slot)
{
    // Slots past 3 read slot 3, which keeps the field number within the four move fields. The PP
    // lookup below does the same.
    return (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + (slot > 3 ? 3 : slot), nullptr);
}

u16 GetCritterPpByMoveSlot(Critter *critter, u8 slot)
{
    return (u16)GetCritterData3(critter, CRITTER_FIELD_PP1 + (slot > 3 ? 3 : slot), nullptr);
}

static bool8 HasCritterpoxNow(void)
{
    return CheckPartyCritterpox(Shown(), 0) != 0;
}

// Returns 7 for no HP, 1 to 5 for the status bits, 6 for Critterpox and 0 for none. The order of
// the tests is the precedence: status 0x48 gives 1, not 2, because 0x88 is tested first, and
// Critterpox shows only when nothing else does. HP is taken from the shown creature, whatever
// status is passed in.
u8 StatusToAilment(u32 status)
{
    if (Field(CRITTER_FIELD_HP) == 0)
        return 7;
    if (status & 0x88)
        return 1;
    if (status & 0x40)
        return 2;
    if (status & 0x07)
        return 3;
    if (status & 0x20)
        return 4;
    if (status & 0x10)
        return 5;
    return HasCritterpoxNow() ? 6 : 0;
}

// A number left aligned into a buffer of cap bytes.
static void NumberInto(u8 *dest, u32 cap, s32 value, StringConvertMode mode, u8 digits)
{
    // The digits go through a local buffer first, so a destination too small for them is cut short
    // by CopyBounded instead of being overrun.
    u8 number[12];
    ConvertIntToDecimalStringN(number, value, mode, digits);
    CopyBounded(dest, cap, number);
}

static u16 RightAlignOffset(u16 base, const u8 *str)
{
    // Counts six pixels per letter, so that the last letter ends at base. With base 63, the text
    // 45/120 has six letters and gets 27, while 9/12 gets 39. More than base / 6 letters would
    // wrap the unsigned result.
    return (u16)(base - 6 * StringLength(str));
}

// Fills the strings for the info page and the header. The order matters inside: the gender symbol
// is decided by comparing the nickname with the species name, so both have to be buffered before
// that test.
void BufferCritterInfo(void)
{
    CritterSummaryScreenData *s = Screen();
    CritterSummary *sum = &s->summary;
    u16 species = (u16)Field(CRITTER_FIELD_SPECIES);
    u16 dexNum = SpeciesToCritterdexNum(species);
    // 0xFFFF stands for a species with no number to show. Other numbers are padded to three
    // digits, so 7 reads 007.
    if (dexNum == 0xFFFF)
        CopyBounded(sum->dexNumStrBuf, sizeof(sum->dexNumStrBuf), gText_CritterSum_DexNoUnknown);
    else
        NumberInto(sum->dexNumStrBuf, sizeof(sum->dexNumStrBuf), dexNum, STR_CONV_MODE_LEADING_ZEROS, 3);
    sCritterSkillsPrinterXpos->unk00 = 0;

    // An egg puts its nickname in the species name field and skips the rest. Types, trainer, level
    // and item keep whatever they held before, so the egg branches of the print functions must not
    // use them.
    if (s->isEgg)
    {
        u8 nickname[CRITTER_TEXT_CAPACITY + 8];
        GetCritterData3(Shown(), CRITTER_FIELD_NICKNAME, nickname);
        CopyBounded(sum->speciesNameStrBuf, sizeof(sum->speciesNameStrBuf), nickname);
        return;
    }

    u8 name[CRITTER_NAME_LENGTH + 2];
    GetSpeciesName(name, species);
    // Closes the text at the array's last byte, so that CopyBounded stops inside it even if the
    // name fills everything before.
    name[CRITTER_NAME_LENGTH + 1] = EOS;
    CopyBounded(sum->speciesNameStrBuf, sizeof(sum->speciesNameStrBuf), name);
    const SpeciesInfo *info = GetSpeciesInfo(species);
    s->critterTypes[0] = info->types[0];
    s->critterTypes[1] = info->types[1];

    u8 nickname[CRITTER_TEXT_CAPACITY + 8];
    GetCritterData3(Shown(), CRITTER_FIELD_NICKNAME, nickname);
    CopyBounded(sum->nicknameStrBuf, sizeof(sum->nicknameStrBuf), nickname);
    StringGet_Nickname(sum->nicknameStrBuf);

    switch (GetCritterGender(Shown()))
    {
    case CRITTER_MALE:
        CopyBounded(sum->genderSymbolStrBuf, sizeof(sum->genderSymbolStrBuf), gText_MaleSymbol);
        break;
    case CRITTER_FEMALE:
        CopyBounded(sum->genderSymbolStrBuf, sizeof(sum->genderSymbolStrBuf), gText_FemaleSymbol);
        break;
    default:
        sum->genderSymbolStrBuf[0] = EOS;
        break;
    }
    // These two species carry their symbol in the name itself.
    u32 speciesOrEgg = Field(CRITTER_FIELD_SPECIES_OR_EGG);
    // With its default name such a creature would show the symbol twice, so the separate one is
    // dropped. A nickname that differs from the species name keeps it.
    if ((speciesOrEgg == SPECIES_SEXED_FEMALE_LINE || speciesOrEgg == SPECIES_SEXED_MALE_LINE) &&
        StringCompare(sum->nicknameStrBuf, sum->speciesNameStrBuf) == 0)
        sum->genderSymbolStrBuf[0] = EOS;

    u8 otName[CRITTER_OT_NAME_LENGTH + 1];
    GetCritterData3(Shown(), CRITTER_FIELD_OT_NAME, otName);
    CopyBounded(sum->otNameStrBuf, CRITTER_OT_NAME_LENGTH + 1, otName);
    ConvertInternationalString(sum->otNameStrBuf, (u8)Field(CRITTER_FIELD_LANGUAGE));
    // The conversion above rewrites the name in place, so the buffer's last byte is closed after
    // it, not before.
    sum->otNameStrBuf[sizeof(sum->otNameStrBuf) - 1] = EOS;
    // Only the low 16 bits of the id are shown. Five digits are the most they can need, and
    // shorter numbers are padded: 1234 reads 01234.
    NumberInto(sum->unk306C, sizeof(sum->unk306C), (u16)Field(CRITTER_FIELD_OT_ID), STR_CONV_MODE_LEADING_ZEROS, 5);

    CopyBounded(sum->levelStrBuf, sizeof(sum->levelStrBuf), gText_Lv);
    u8 level[8];
    ConvertIntToDecimalStringN(level, (s32)Field(CRITTER_FIELD_LEVEL), STR_CONV_MODE_LEFT_ALIGN, 3);
    AppendBounded(sum->levelStrBuf, sizeof(sum->levelStrBuf), level);

    u16 item = (u16)Field(CRITTER_FIELD_HELD_ITEM);
    if (item == 0)
    {
        CopyBounded(sum->itemNameStrBuf, sizeof(sum->itemNameStrBuf), gText_CritterSum_Item_None);
    }
    else
    {
        u8 itemName[ITEM_NAME_LENGTH + 2];
        // The buffer starts full of end marks, so a name shorter than the buffer is ended wherever
        // the copy stops.
        memset(itemName, EOS, sizeof(itemName));
        CopyItemName(item, itemName);
        CopyBounded(sum->itemNameStrBuf, sizeof(sum->itemNameStrBuf), itemName);
    }
}

// Whether the summary returns to the trade menu showing the partner's party.
static bool8 ShowsPartnersStoredStats(void)
{
    CritterSummaryScreenData *s = Screen();
    // Both tests are needed: the player's own party, viewed from the same trade menu, fails the
    // second one and uses the usual stat fields.
    return s->savedCallback == CB2_ReturnToTradeMenuFromSummary && s->isEnemyParty == TRUE;
}

// Fills the skills page strings and, beside each number, the x offset that right-aligns it.
// PrintSkillsPage adds these offsets later, so a string that is rewritten needs its offset worked
// out again.
void BufferCritterSkills(void)
{
    CritterSummaryScreenData *s = Screen();
    CritterSummary *sum = &s->summary;
    SkillsPrinterXpos *x = sCritterSkillsPrinterXpos;

    u8 number[12];
    ConvertIntToDecimalStringN(number, (s32)Field(CRITTER_FIELD_HP), STR_CONV_MODE_LEFT_ALIGN, 3);
    CopyBounded(sum->curHpStrBuf, sizeof(sum->curHpStrBuf), number);
    AppendBounded(sum->curHpStrBuf, sizeof(sum->curHpStrBuf), gText_Slash);
    ConvertIntToDecimalStringN(number, (s32)Field(CRITTER_FIELD_MAX_HP), STR_CONV_MODE_LEFT_ALIGN, 3);
    AppendBounded(sum->curHpStrBuf, sizeof(sum->curHpStrBuf), number);
    x->curHpStr = RightAlignOffset(63, sum->curHpStrBuf);

    // Attack, defence, special attack, special defence, speed: this order is shared by both field
    // lists, the offset pointers below and the rows in PrintSkillsPage, so a change has to be made
    // in all of them.
    static const s32 kStored[SUMMARY_STAT_COUNT] = {CRITTER_FIELD_RAW_ATTACK, CRITTER_FIELD_RAW_DEFENSE,
                                                    CRITTER_FIELD_RAW_SP_ATTACK, CRITTER_FIELD_RAW_SP_DEFENSE,
                                                    CRITTER_FIELD_RAW_SPEED};
    static const s32 kFormAware[SUMMARY_STAT_COUNT] = {CRITTER_FIELD_ATTACK, CRITTER_FIELD_DEFENSE,
                                                       CRITTER_FIELD_SP_ATTACK, CRITTER_FIELD_SP_DEFENSE,
                                                       CRITTER_FIELD_SPEED};
    const s32 *fields = ShowsPartnersStoredStats() ? kStored : kFormAware;
    u16 *offsets[SUMMARY_STAT_COUNT] = {&x->atkStr, &x->defStr, &x->spAStr, &x->spDStr, &x->speStr};
    for (u8 i = 0; i < SUMMARY_STAT_COUNT; i++)
    {
        NumberInto(sum->statValueStrBufs[i], sizeof(sum->statValueStrBufs[i]), (s32)Field(fields[i]),
                   STR_CONV_MODE_LEFT_ALIGN, 3);
        *offsets[i] = RightAlignOffset(27, sum->statValueStrBufs[i]);
    }

    u32 exp = Field(CRITTER_FIELD_EXPERIENCE);
    NumberInto(sum->expPointsStrBuf, sizeof(sum->expPointsStrBuf), (s32)exp, STR_CONV_MODE_LEFT_ALIGN, 7);
    x->expStr = RightAlignOffset(63, sum->expPointsStrBuf);
    u16 species = (u16)Field(CRITTER_FIELD_SPECIES);
    u32 level = Field(CRITTER_FIELD_LEVEL);
    // At MAX_LEVEL no table is read and 0 is shown.
    u32 toNext = 0;
    if (level < MAX_LEVEL)
    {
        // A growth rate past the table reads as absent: nothing to reach.
        u8 growthRate = GetSpeciesInfo(species)->growthRate;
        if (growthRate < NUM_GROWTH_RATES)
        {
            u32 next = gExperienceTables[growthRate][level + 1];
            // The test keeps the unsigned subtraction from wrapping when exp is already past the
            // next level's total. With 1000 needed and 900 held the result is 100.
            toNext = next > exp ? next - exp : 0;
        }
    }
    NumberInto(sum->expToNextLevelStrBuf, sizeof(sum->expToNextLevelStrBuf), (s32)toNext, STR_CONV_MODE_LEFT_ALIGN,
               7);
    x->toNextLevel = RightAlignOffset(63, sum->expToNextLevelStrBuf);

    u8 ability = GetAbilityBySpecies(species, (u8)Field(CRITTER_FIELD_ABILITY_NUM));
    // An ability number past the tables gives two empty strings instead of a read out of range.
    if (ability < ABILITIES_COUNT)
    {
        CopyBounded(sum->abilityNameStrBuf, sizeof(sum->abilityNameStrBuf), gAbilityNames[ability]);
        CopyTextAt(sum->abilityDescStrBuf, sizeof(sum->abilityDescStrBuf), gAbilityDescriptionPointers[ability]);
    }
    else
    {
        sum->abilityNameStrBuf[0] = EOS;
        sum->abilityDescStrBuf[0] = EOS;
    }

    s->curCritterStatusAilment = StatusToAilment(Field(CRITTER_FIELD_STATUS));
    if (s->curCritterStatusAilment == 0 && HasCritterpoxNow())
        s->curCritterStatusAilment = 6;
}

// Prepares the id, type and strings of one move row. Rows 0 to 3 fetch their id from the creature.
// Row 4 is the extra move of select mode and uses the id already in moveIds[4], which must be set
// before the call.
void BufferCritterMoveI(u8 row)
{
    CritterSummaryScreenData *s = Screen();
    CritterSummary *sum = &s->summary;
    SkillsPrinterXpos *x = sCritterSkillsPrinterXpos;
    if (row >= SUMMARY_MOVE_ROWS)
        return;
    if (row < 4)
        s->moveIds[row] = GetCritterMoveBySlotId(Shown(), row);
    u16 move = s->moveIds[row];
    if (move == 0 || move >= MOVES_COUNT)
    {
        // An id out of range is rewritten to 0, so that later tests of moveIds against 0 treat the
        // row as empty. The row's type is not touched, so moveTypes is only meaningful where the
        // id is not 0.
        s->moveIds[row] = 0;
        CopyBounded(sum->moveNameStrBufs[row], sizeof(sum->moveNameStrBufs[row]), gText_CritterSum_OneHyphen);
        CopyBounded(sum->moveCurPpStrBufs[row], sizeof(sum->moveCurPpStrBufs[row]), gText_CritterSum_TwoHyphens);
        sum->moveMaxPpStrBufs[row][0] = EOS;
        CopyBounded(sum->movePowerStrBufs[row], sizeof(sum->movePowerStrBufs[row]), gText_ThreeHyphens);
        CopyBounded(sum->moveAccuracyStrBufs[row], sizeof(sum->moveAccuracyStrBufs[row]), gText_ThreeHyphens);
        // Print keeps only the low eight bits of x: 46 + 255 is 301, which becomes 45, so the two
        // hyphens start one pixel left of a two-digit PP.
        x->curPp[row] = 0xFF;
        x->maxPp[row] = 0xFF;
        return;
    }
    const BattleMove *info = GetBattleMove(move);
    s->moveTypes[row] = info->type;
    CopyBounded(sum->moveNameStrBufs[row], sizeof(sum->moveNameStrBufs[row]), gMoveNames[move]);
    u32 cur, max;
    // The extra move occupies none of the creature's slots, so there is no PP count or bonus to
    // read, and both figures are the move's base PP.
    if (row == 4 && s->mode == CRSS_MODE_SELECT_MOVE)
    {
        cur = max = info->pp;
    }
    else
    {
        cur = GetCritterPpByMoveSlot(Shown(), row);
        max = CalculatePPWithBonus(move, (u8)Field(CRITTER_FIELD_PP_BONUSES), row);
    }
    NumberInto(sum->moveCurPpStrBufs[row], sizeof(sum->moveCurPpStrBufs[row]), (s32)cur, STR_CONV_MODE_LEFT_ALIGN, 3);
    NumberInto(sum->moveMaxPpStrBufs[row], sizeof(sum->moveMaxPpStrBufs[row]), (s32)max, STR_CONV_MODE_LEFT_ALIGN, 3);
    // Two digits give an offset of 0 and a single digit gives 6, which keeps the units in one
    // column.
    x->curPp[row] = RightAlignOffset(12, sum->moveCurPpStrBufs[row]);
    x->maxPp[row] = RightAlignOffset(12, sum->moveMaxPpStrBufs[row]);
    // Powers 0 and 1 both show as hyphens, whereas for accuracy only 0 does.
    if (info->power < 2)
        CopyBounded(sum->movePowerStrBufs[row], sizeof(sum->movePowerStrBufs[row]), gText_ThreeHyphens);
    else
        NumberInto(sum->movePowerStrBufs[row], sizeof(sum->movePowerStrBufs[row]), info->power,
                   STR_CONV_MODE_RIGHT_ALIGN, 3);
    if (info->accuracy == 0)
        CopyBounded(sum->moveAccuracyStrBufs[row], sizeof(sum->moveAccuracyStrBufs[row]), gText_ThreeHyphens);
    else
        NumberInto(sum->moveAccuracyStrBufs[row], sizeof(sum->moveAccuracyStrBufs[row]), info->accuracy,
                   STR_CONV_MODE_RIGHT_ALIGN, 3);
}

void BufferCritterMoves(void)
{
    for (u8 row = 0; row < 4; row++)
        BufferCritterMoveI(row);
    if (Screen()->mode == CRSS_MODE_SELECT_MOVE)
        BufferCritterMoveI(4);
}

// Spreads the work over several calls: info, skills, moves, then a last call that returns TRUE and
// resets the counter. An egg is finished after the first, since its page uses only the info
// strings.
bool8 CritterSum_Setup_BufferStrings(void)
{
    CritterSummaryScreenData *s = Screen();
    switch (s->bufferStringsStep)
    {
    case 0:
        BufferCritterInfo();
        if (s->isEgg)
        {
            s->bufferStringsStep = 0;
            return TRUE;
        }
        break;
    case 1:
        BufferCritterSkills();
        break;
    case 2:
        BufferCritterMoves();
        break;
    default:
        s->bufferStringsStep = 0;
        return TRUE;
    }
    s->bufferStringsStep++;
    return FALSE;
}

// --- Header ---

static void Print(u8 win, u8 font, s32 x, s32 y, const u8 *colors, s8 speed, const u8 *text)
{
    CritterSummaryScreenData *s = Screen();
    // A missing text or window makes the call do nothing, so the page printers need not check
    // their windows first.
    if (text == nullptr || win >= SUMMARY_WINDOW_COUNT || s->windowIds[win] == WINDOW_NONE)
        return;
    // A negative x is raised to 0, but one above 255 wraps round, and the hyphens of an empty move
    // row rely on that wrap.
    AddTextPrinterParameterized3(s->windowIds[win], font, (u8)(x < 0 ? 0 : x), (u8)y, colors, speed, text);
}

static void ClearWindow(u8 win)
{
    if (Screen()->windowIds[win] != WINDOW_NONE)
        FillWindowPixelBuffer(Screen()->windowIds[win], 0);
}

static void PutTilemap(u8 win)
{
    if (Screen()->windowIds[win] != WINDOW_NONE)
        PutWindowTilemap(Screen()->windowIds[win]);
}

static void CritterSum_PrintPageName(const u8 *text)
{
    ClearWindow(WIN_PAGE_NAME);
    Print(WIN_PAGE_NAME, SUMMARY_FONT, 4, 1, sLevelNickTextColors[TEXT_SET_HEADER], 0, text);
    PutTilemap(WIN_PAGE_NAME);
}

static void CritterSum_PrintControlsString(const u8 *text)
{
    ClearWindow(WIN_CONTROLS);
    // Right-aligns the hint so that it ends at x 84, using its measured width rather than a fixed
    // six pixels per letter. A hint wider than 84 gives a negative x, which Print raises to 0.
    s32 x = 84 - GetStringWidth(FONT_SMALL, text, 0);
    Print(WIN_CONTROLS, FONT_SMALL, x, 0, sLevelNickTextColors[TEXT_SET_HEADER], 0, text);
    PutTilemap(WIN_CONTROLS);
}

static void PrintCritterLevelNickOnWindow2(const u8 *unused)
{
    (void)unused;
    CritterSummaryScreenData *s = Screen();
    ClearWindow(WIN_LVL_NICK);
    // Level, nickname and gender symbol are not buffered for an egg, so its strip is only cleared
    // and placed.
    if (!s->isEgg)
    {
        if (s->curPageIndex != CRSS_PAGE_MOVES_INFO)
            Print(WIN_LVL_NICK, SUMMARY_FONT, 4, 2, sLevelNickTextColors[TEXT_SET_HEADER], PRINT_NOW,
                  s->summary.levelStrBuf);
        Print(WIN_LVL_NICK, SUMMARY_FONT, 40, 2, sLevelNickTextColors[TEXT_SET_HEADER], PRINT_NOW,
              s->summary.nicknameStrBuf);
        // A creature without gender gets the male colours, which does not show because its symbol
        // string is empty.
        u8 set = GetCritterGender(Shown()) == CRITTER_FEMALE ? TEXT_SET_FEMALE : TEXT_SET_MALE;
        Print(WIN_LVL_NICK, SUMMARY_FONT, 105, 2, sLevelNickTextColors[set], 0, s->summary.genderSymbolStrBuf);
    }
    PutTilemap(WIN_LVL_NICK);
}

// Picks the title and the key hints, then redraws all three header windows. A page without a case
// here returns early and leaves the header as it was.
void CritterSum_PrintPageHeaderText(u8 page)
{
    CritterSummaryScreenData *s = Screen();
    const u8 *name = nullptr;
    const u8 *controls = nullptr;
    switch (page)
    {
    case CRSS_PAGE_INFO:
        name = gText_CritterSum_PageName_CritterInfo;
        controls = s->isEgg ? gText_CritterSum_Controls_Cancel : gText_CritterSum_Controls_PageCancel;
        break;
    case CRSS_PAGE_SKILLS:
        name = gText_CritterSum_PageName_CritterSkills;
        controls = gText_CritterSum_Controls_Page;
        break;
    case CRSS_PAGE_MOVES:
        name = gText_CritterSum_PageName_KnownMoves;
        controls = gText_CritterSum_Controls_PageDetail;
        break;
    case CRSS_PAGE_MOVES_INFO:
        name = gText_CritterSum_PageName_KnownMoves;
        controls = gMain.inBattle ? gText_CritterSum_Controls_Pick : gText_CritterSum_Controls_PickSwitch;
        break;
    case CRSS_PAGE_MOVE_DELETER:
        name = gText_CritterSum_PageName_KnownMoves;
        controls = gText_CritterSum_Controls_PickDelete;
        break;
    default:
        return;
    }
    CritterSum_PrintPageName(name);
    CritterSum_PrintControlsString(controls);
    PrintCritterLevelNickOnWindow2(gString_Dummy);
}

// --- Right pane ---

static void PrintInfoPage(void)
{
    CritterSummaryScreenData *s = Screen();
    const u8 *body = sLevelNickTextColors[TEXT_SET_BODY];
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 47, 19, body, PRINT_NOW, s->summary.speciesNameStrBuf);
    if (s->isEgg)
    {
        // For an egg the friendship field holds the hatch cycles left. The limits are tested from
        // the smallest up: 5 is almost ready, 6 to 10 is soon, 11 to 40 is some time and 41 is a
        // long time. A bad egg keeps the longest text whatever its count.
        u32 cycles = Field(CRITTER_FIELD_FRIENDSHIP);
        const u8 *text = gText_CritterSum_EggHatch_LongTime;
        if (!s->isBadEgg)
        {
            if (cycles <= 5)
                text = gText_CritterSum_EggHatch_AlmostReady;
            else if (cycles <= 10)
                text = gText_CritterSum_EggHatch_Soon;
            else if (cycles <= 40)
                text = gText_CritterSum_EggHatch_SomeTime;
        }
        Print(WIN_RIGHT_PANE, SUMMARY_FONT, 7, 45, body, PRINT_NOW, text);
        return;
    }
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 47 + sCritterSkillsPrinterXpos->unk00, 5, body, PRINT_NOW,
          s->summary.dexNumStrBuf);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 47, 49, body, PRINT_NOW, s->summary.otNameStrBuf);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 47, 64, body, PRINT_NOW, s->summary.unk306C);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 47, 79, body, PRINT_NOW, s->summary.itemNameStrBuf);
}

static void PrintSkillsPage(void)
{
    CritterSummary *sum = &Screen()->summary;
    SkillsPrinterXpos *x = sCritterSkillsPrinterXpos;
    const u8 *body = sLevelNickTextColors[TEXT_SET_BODY];
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 14 + x->curHpStr, 4, body, PRINT_NOW, sum->curHpStrBuf);
    // The offsets were worked out for base 27, so the stats end at x 77: 120 has offset 9 and
    // starts at 59, while 45 has offset 15 and starts at 65.
    const u16 offsets[SUMMARY_STAT_COUNT] = {x->atkStr, x->defStr, x->spAStr, x->spDStr, x->speStr};
    const u8 rows[SUMMARY_STAT_COUNT] = {22, 35, 48, 61, 74};
    for (u8 i = 0; i < SUMMARY_STAT_COUNT; i++)
        Print(WIN_RIGHT_PANE, SUMMARY_FONT, 50 + offsets[i], rows[i], body, PRINT_NOW, sum->statValueStrBufs[i]);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 15 + x->expStr, 87, body, PRINT_NOW, sum->expPointsStrBuf);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 15 + x->toNextLevel, 100, body, PRINT_NOW, sum->expToNextLevelStrBuf);
}

// Returns an index into sPrintMoveTextColors. With a maximum of 20, 11 to 20 PP give 0, 6 to 10
// give 1, 1 to 5 give 2, and no PP gives 3. An empty row gives 0, and so does the extra move in
// row 4.
u8 CritterSum_PpColorSet(u8 row)
{
    CritterSummaryScreenData *s = Screen();
    if (row >= 4 || s->moveIds[row] == 0)
        return 0;
    u32 cur = GetCritterPpByMoveSlot(Shown(), row);
    u32 max = CalculatePPWithBonus(s->moveIds[row], (u8)Field(CRITTER_FIELD_PP_BONUSES), row);
    if (cur == max)
        return 0;
    if (cur == 0)
        return 3;
    if (max == 3)
        return cur == 2 ? 2 : cur == 1 ? 1
                                       : 0;
    if (max == 2)
        return cur == 1 ? 1 : 0;
    // The divisions round down, so with a maximum of 5 one PP gives 2 and two PP give 1. For a
    // maximum of 2 or 3 a quarter rounds to 0 and could not match any PP left, so those two are
    // decided above.
    if (cur <= max / 4)
        return 2;
    if (cur <= max / 2)
        return 1;
    return 0;
}

static void CritterSum_PrintMoveName(u8 row)
{
    CritterSummaryScreenData *s = Screen();
    CritterSummary *sum = &s->summary;
    SkillsPrinterXpos *x = sCritterSkillsPrinterXpos;
    s32 nameY = row == 4 ? 117 : 5 + 28 * row;
    s32 ppY = 16 + 28 * row;
    const u8 *ppColors = sPrintMoveTextColors[CritterSum_PpColorSet(row)];
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 3, nameY, sPrintMoveTextColors[0], PRINT_NOW, sum->moveNameStrBufs[row]);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 36, ppY, ppColors, PRINT_NOW, gText_CritterSum_PP);
    Print(WIN_RIGHT_PANE, SUMMARY_FONT, 46 + x->curPp[row], ppY, ppColors, PRINT_NOW, sum->moveCurPpStrBufs[row]);
    // An empty row shows only its hyphens. Its maximum has no text, and the 0xFF stored as its
    // offset is not meant as a position.
    if (s->moveIds[row] != 0)
    {
        Print(WIN_RIGHT_PANE, SUMMARY_FONT, 58, ppY, ppColors, PRINT_NOW, gText_Slash);
        Print(WIN_RIGHT_PANE, SUMMARY_FONT, 64 + x->maxPp[row], ppY, ppColors, PRINT_NOW, sum->moveMaxPpStrBufs[row]);
    }
}

// Both move pages show four rows. The detail page adds a fifth line at y 117: the extra move in
// select mode, otherwise the Cancel entry.
static void PrintMovesPage(void)
{
    CritterSummaryScreenData *s = Screen();
    for (u8 row = 0; row < 4; row++)
        CritterSum_PrintMoveName(row);
    if (s->curPageIndex != CRSS_PAGE_MOVES_INFO)
        return;
    if (s->mode == CRSS_MODE_SELECT_MOVE)
        CritterSum_PrintMoveName(4);
    else
        Print(WIN_RIGHT_PANE, SUMMARY_FONT, 3, 117, sPrintMoveTextColors[0], PRINT_NOW, gZovuVuzevizText_Cancel);
}

// Wipes the pane on each call, so anything else drawn into it, such as the type icons on the info
// page, has to be drawn again afterwards.
void CritterSum_PrintRightPaneText(void)
{
    ClearWindow(WIN_RIGHT_PANE);
    switch (Screen()->curPageIndex)
    {
    case CRSS_PAGE_INFO:
        PrintInfoPage();
        break;
    case CRSS_PAGE_SKILLS:
        PrintSkillsPage();
        break;
    case CRSS_PAGE_MOVES:
    case CRSS_PAGE_MOVES_INFO:
        PrintMovesPage();
        break;
    }
    PutTilemap(WIN_RIGHT_PANE);
}

// --- Trainer memo ---

bool8 CritterSum_BufferOtName_IsEqualToCurrentOwner(Critter *critter)
{
    // Tells whether the creature's original trainer is the one holding it now. The low 16 bits of
    // the id and the name must both match, so a shared id alone is not enough. As a side effect
    // otNameStrBufs holds the owner's name first and the original trainer's second.
    CritterSummaryScreenData *s = Screen();
    CritterSummary *sum = &s->summary;
    u16 ownerId;
    if (s->isEnemyParty)
    {
        // Flipping the lowest bit pairs the players: 0 looks at 1, and 1 looks at 0. A result
        // outside the records falls back to 0, which keeps the index in range.
        u8 partner = (u8)(GetMultiplayerId() ^ 1);
        if (partner >= LINK_PLAYER_RECORDS)
            partner = 0;
        ownerId = (u16)gLinkPlayers[partner].trainerId;
        // One byte longer than the stored name, so that a name filling its whole field without an
        // end mark is still ended.
        u8 name[sizeof(gLinkPlayers[partner].name) + 1];
        memcpy(name, gLinkPlayers[partner].name, sizeof(gLinkPlayers[partner].name));
        name[sizeof(name) - 1] = EOS;
        CopyBounded(sum->otNameStrBufs[0], sizeof(sum->otNameStrBufs[0]), name);
    }
    else
    {
        ownerId = (u16)GetPlayerTrainerId();
        u8 name[PLAYER_NAME_LENGTH + 2];
        memcpy(name, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1);
        name[PLAYER_NAME_LENGTH + 1] = EOS;
        CopyBounded(sum->otNameStrBufs[0], sizeof(sum->otNameStrBufs[0]), name);
    }
    u8 otName[CRITTER_OT_NAME_LENGTH + 1];
    GetCritterData3(critter, CRITTER_FIELD_OT_NAME, otName);
    CopyBounded(sum->otNameStrBufs[1], sizeof(sum->otNameStrBufs[1]), otName);
    u16 otId = (u16)GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    return otId == ownerId && StringCompareWithoutExtCtrlCodes(sum->otNameStrBufs[0], sum->otNameStrBufs[1]) == 0;
}

bool8 CritterSum_IsCritterBoldOrGentle(u8 nature)
{
    // Clearing bit 0x10 lets one comparison cover two natures: 5 stays 5, and 21, which is 0x15,
    // becomes 5.
    return (nature & ~0x10) == NATURE_BOLD;
}

bool8 CurrentCritterIsFromVNT(void)
{
    u32 game = Field(CRITTER_FIELD_MET_GAME);
    return game >= 1 && game <= 5;
}

bool8 MapSecIsInVardaOrQuenby(u8 mapSec)
{
    return mapSec >= MAPSEC_REGION_FIRST && mapSec <= MAPSEC_REGION_LAST;
}

bool8 IsMultiBattlePartner(void)
{
    // The party index only means something here in a linked multi battle whose player data has
    // arrived. Index 1 and those above 3 are then the partner's.
    if (IsUpdateLinkStateCBActive() || !IsMultiBattle() || gReceivedRemoteLinkPlayers != 1)
        return FALSE;
    return sLastViewedCritterIndex == 1 || sLastViewedCritterIndex > 3;
}

// Placeholder 2 and its storage: a section name or a place word.
static u8 sMemoPlace[MAPSEC_NAME_LENGTH + 2];

static void SetPlaceholderMapName(u8 mapSec)
{
    u8 name[MAPSEC_NAME_LENGTH + 8];
    memset(name, EOS, sizeof(name));
    GetMapNameGeneric_(name, mapSec);
    CopyBounded(sMemoPlace, sizeof(sMemoPlace), name);
    // The address of sMemoPlace is handed on here and the text is expanded only later, so the
    // buffer has to be static; a local one would be gone by then.
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sMemoPlace);
}

// Sets placeholder 2 and returns the template for a creature still with its original trainer. A
// met level of 0 means it hatched, and both branches then fall through to the last line. For a
// creature met at a level, the place decides, and inside the region the fateful flag has no
// effect.
static const u8 *HeldByOtTemplate(void)
{
    u8 location = (u8)Field(CRITTER_FIELD_MET_LOCATION);
    bool8 metAtLevel = Field(CRITTER_FIELD_MET_LEVEL) != 0;
    bool8 fateful = Field(CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER) == 1;
    if (MapSecIsInVardaOrQuenby(location))
    {
        SetPlaceholderMapName(location);
        if (metAtLevel)
            return gText_CritterSum_Met;
    }
    else
    {
        // A place outside the region range is not looked up by name; placeholder 2 gets a general
        // word instead, chosen by whose party is shown.
        bool8 somewhere = Screen()->isEnemyParty || IsMultiBattlePartner();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, somewhere ? gText_Somewhere : gText_CritterSum_ATrade);
        if (metAtLevel)
            return location == METLOC_FATEFUL_ENCOUNTER ? gText_CritterSum_FatefulEncounterMet : gText_CritterSum_Met;
    }
    return fateful ? gText_CritterSum_FatefulEncounterHatched : gText_CritterSum_Hatched;
}

// For a creature away from its original trainer. A place inside the region counts only if the met
// game is 1 to 5, and then a creature hatched without the fateful flag is still worded as met. A
// multi battle partner's creature is worded as if its trainer held it. The last two texts are
// returned without setting placeholder 2.
static const u8 *NotHeldByOtTemplate(void)
{
    u8 location = (u8)Field(CRITTER_FIELD_MET_LOCATION);
    bool8 metAtLevel = Field(CRITTER_FIELD_MET_LEVEL) != 0;
    bool8 fateful = Field(CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER) == 1;
    if (MapSecIsInVardaOrQuenby(location) && CurrentCritterIsFromVNT())
    {
        SetPlaceholderMapName(location);
        if (!metAtLevel && fateful)
            return gText_CritterSum_ApparentlyFatefulEncounterHatched;
        return gText_CritterSum_ApparentlyMet;
    }
    if (IsMultiBattlePartner())
        return HeldByOtTemplate();
    if (!MapSecIsInVardaOrQuenby(location) && location == METLOC_FATEFUL_ENCOUNTER)
        return gText_CritterSum_FatefulEncounterMet;
    return gText_CritterSum_MetInATrade;
}

// Besides picking the text, this sets placeholder 2 through the template functions, so it has to
// be called after the placeholders are reset and before the text is expanded.
const u8 *CritterSum_MemoTemplate(void)
{
    const u8 *text = CritterSum_BufferOtName_IsEqualToCurrentOwner(Shown()) ? HeldByOtTemplate()
                                                                            : NotHeldByOtTemplate();
    if (CritterSum_IsCritterBoldOrGentle(GetNature(Shown())))
    {
        // Twins are found by comparing addresses, not letters, so a template has to be the very
        // array listed in the table. One without an entry is returned unchanged.
        for (const auto &twin : sMemoTwins)
        {
            if (twin[0] == text)
                return twin[1];
        }
    }
    return text;
}

u8 CritterSum_EggOriginIndex(void)
{
    if (Screen()->isBadEgg)
        return 0;
    u8 location = (u8)Field(CRITTER_FIELD_MET_LOCATION);
    u32 game = Field(CRITTER_FIELD_MET_GAME);
    // A fateful egg is settled before the owner or the met game is looked at, so entry 4 applies
    // to the player's eggs and the partner's alike.
    if (location == METLOC_FATEFUL_ENCOUNTER || Field(CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER) == 1)
        return 4;
    u8 notOwner = CritterSum_BufferOtName_IsEqualToCurrentOwner(Shown()) ? 0 : 1;
    // Games 4 and 5 use entries 0 to 3: a special egg adds 2 and a differing owner adds 1. A
    // special egg from another trainer gives 3, a trade text.
    if (game == 4 || game == 5)
        return (u8)(2 * (location == METLOC_SPECIAL_EGG) + notOwner);
    if (!Screen()->isEnemyParty)
        return 1;
    // Only eggs in the partner's party get this far, with 0, 1, 5 or 6 as the result. A special
    // egg whose owner matches gives 5.
    return (u8)(5 * (location == METLOC_SPECIAL_EGG) + notOwner);
}

static void PrintMemo(const u8 *text)
{
    CritterSummaryScreenData *s = Screen();
    if (s->windowIds[WIN_BOTTOM_PANE] == WINDOW_NONE)
        return;
    AddTextPrinterParameterized4(s->windowIds[WIN_BOTTOM_PANE], SUMMARY_FONT, 0, 3, 0, 0,
                                 sLevelNickTextColors[TEXT_SET_BODY], PRINT_NOW, text);
}

static void CritterSum_PrintTrainerMemo_Egg(void)
{
    PrintMemo(sEggOriginTexts[CritterSum_EggOriginIndex()]);
}

// Registers the nature name as placeholder 0 and the level as 1, lets CritterSum_MemoTemplate
// supply 2, then expands the text into gStringVar4. The reset comes before all three so that
// nothing remains from an earlier memo. Both buffers are static, which keeps the registered
// addresses valid.
void CritterSum_PrintTrainerMemo_Critter(void)
{
    static u8 natureName[SUMMARY_TEXT_CAPACITY];
    static u8 metLevel[8];
    u8 nature = GetNature(Shown());
    if (nature < NUM_NATURES)
        CopyTextAt(natureName, sizeof(natureName), gNatureNamePointers[nature]);
    else
        natureName[0] = EOS;
    u32 level = Field(CRITTER_FIELD_MET_LEVEL);
    // A stored level of 0 marks a hatched creature and is printed as level 5.
    ConvertIntToDecimalStringN(metLevel, level == 0 ? 5 : (s32)level, STR_CONV_MODE_LEFT_ALIGN, 3);
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, natureName);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, metLevel);
    const u8 *text = CritterSum_MemoTemplate();
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar4, text);
    PrintMemo(gStringVar4);
}

void CritterSum_PrintTrainerMemo(void)
{
    if (Screen()->isEgg)
        CritterSum_PrintTrainerMemo_Egg();
    else
        CritterSum_PrintTrainerMemo_Critter();
}

// --- Bottom pane ---

void CritterSum_PrintSelectedMoveStats(void)
{
    CritterSummaryScreenData *s = Screen();
    u8 row = sMoveSelectionCursorPos;
    // Row 4 has stats only in select mode, where it is the extra move. Otherwise it is the Cancel
    // entry and nothing is printed.
    if (row > 4 || (row == 4 && s->mode != CRSS_MODE_SELECT_MOVE))
        return;
    const u8 *body = sLevelNickTextColors[TEXT_SET_BODY];
    // This prints over whatever the pane holds. CritterSum_PrintBottomPaneText clears it first,
    // and a direct caller has to do the same.
    Print(WIN_BOTTOM_PANE, SUMMARY_FONT, 57, 1, body, PRINT_NOW, s->summary.movePowerStrBufs[row]);
    Print(WIN_BOTTOM_PANE, SUMMARY_FONT, 57, 15, body, PRINT_NOW, s->summary.moveAccuracyStrBufs[row]);
    u16 move = s->moveIds[row];
    if (move == 0 || move > MOVES_COUNT || s->windowIds[WIN_BOTTOM_PANE] == WINDOW_NONE)
        return;
    static u8 description[SUMMARY_MEMO_CAPACITY];
    // The description table has no entry for move 0, so move 1 reads index 0. The test above has
    // to turn away move 0 before 1 is subtracted.
    CopyTextAt(description, sizeof(description), gMoveDescriptionPointers[move - 1]);
    AddTextPrinterParameterized4(s->windowIds[WIN_BOTTOM_PANE], SUMMARY_FONT, 7, 42, 0, 0, body, PRINT_NOW,
                                 description);
}

// The pane is cleared and placed for each page, but the moves page has no text for it, so there it
// ends up blank.
void CritterSum_PrintBottomPaneText(void)
{
    ClearWindow(WIN_BOTTOM_PANE);
    switch (Screen()->curPageIndex)
    {
    case CRSS_PAGE_INFO:
        CritterSum_PrintTrainerMemo();
        break;
    case CRSS_PAGE_SKILLS:
        Print(WIN_BOTTOM_PANE, SUMMARY_FONT, 26, 7, sLevelNickTextColors[TEXT_SET_BODY], PRINT_NOW,
              gText_CritterSum_ExpPoints);
        Print(WIN_BOTTOM_PANE, SUMMARY_FONT, 26, 20, sLevelNickTextColors[TEXT_SET_BODY], PRINT_NOW,
              gText_CritterSum_NextLv);
        break;
    case CRSS_PAGE_MOVES_INFO:
        CritterSum_PrintSelectedMoveStats();
        break;
    }
    PutTilemap(WIN_BOTTOM_PANE);
}

// --- Window 5 and type icons ---

void CritterSum_PrintAbilityNameAndDesc(void)
{
    CritterSummaryScreenData *s = Screen();
    // Unlike the two pane printers, this does not place its window's tilemap;
    // CritterSum_PrintAbilityDataOrMoveTypes does that afterwards.
    ClearWindow(WIN_ABILITY_OR_TYPES);
    const u8 *body = sLevelNickTextColors[TEXT_SET_BODY];
    Print(WIN_ABILITY_OR_TYPES, SUMMARY_FONT, 66, 1, body, PRINT_NOW, s->summary.abilityNameStrBuf);
    Print(WIN_ABILITY_OR_TYPES, SUMMARY_FONT, 2, 15, body, PRINT_NOW, s->summary.abilityDescStrBuf);
}

static void TypeIcon(u8 win, u16 type, u16 x, u16 y)
{
    CritterSummaryScreenData *s = Screen();
    // Icon numbers run one above type numbers, so type 0 uses icon 1.
    if (s->windowIds[win] != WINDOW_NONE)
        BlitMenuInfoIcon(s->windowIds[win], (u8)(type + 1), x, y);
}

void CritterSum_DrawMoveTypeIcons(void)
{
    CritterSummaryScreenData *s = Screen();
    ClearWindow(WIN_ABILITY_OR_TYPES);
    for (u8 row = 0; row < 4; row++)
    {
        // Empty rows are skipped because their moveTypes entry may be left over from an earlier
        // move. The y formula matches the one for names in CritterSum_PrintMoveName, so the two
        // have to change together.
        if (s->moveIds[row] != 0)
            TypeIcon(WIN_ABILITY_OR_TYPES, s->moveTypes[row], 3, (u16)(5 + 28 * row));
    }
    if (s->mode == CRSS_MODE_SELECT_MOVE)
        TypeIcon(WIN_ABILITY_OR_TYPES, s->moveTypes[4], 3, 117);
}

// On the info page the icons go into the right pane without clearing it, so this has to run after
// CritterSum_PrintRightPaneText. On the move-detail page they have a window of their own, which is
// cleared and placed here.
void CritterSum_PrintCritterTypeIcons(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->curPageIndex == CRSS_PAGE_INFO)
    {
        if (s->isEgg)
            return;
        TypeIcon(WIN_RIGHT_PANE, s->critterTypes[0], 47, 35);
        // Two equal entries mean a single type, which gets one icon. The second icon starts 36
        // pixels after the first on both pages.
        if (s->critterTypes[0] != s->critterTypes[1])
            TypeIcon(WIN_RIGHT_PANE, s->critterTypes[1], 83, 35);
    }
    else if (s->curPageIndex == CRSS_PAGE_MOVES_INFO)
    {
        ClearWindow(WIN_MOVE_INFO_TYPES);
        TypeIcon(WIN_MOVE_INFO_TYPES, s->critterTypes[0], 0, 3);
        if (s->critterTypes[0] != s->critterTypes[1])
            TypeIcon(WIN_MOVE_INFO_TYPES, s->critterTypes[1], 36, 3);
        PutTilemap(WIN_MOVE_INFO_TYPES);
    }
}

// Window 5 is shared: the ability on the skills page, the move types on both move pages. On the
// info page nothing is drawn into it and only its tilemap is placed.
void CritterSum_PrintAbilityDataOrMoveTypes(void)
{
    switch (Screen()->curPageIndex)
    {
    case CRSS_PAGE_SKILLS:
        CritterSum_PrintAbilityNameAndDesc();
        break;
    case CRSS_PAGE_MOVES:
    case CRSS_PAGE_MOVES_INFO:
        CritterSum_DrawMoveTypeIcons();
        break;
    }
    PutTilemap(WIN_ABILITY_OR_TYPES);
}

// --- Page indicator ---

// Row 0 tile of each of the six columns; row 1 is row 0 + 16 except for
// tiles 346 (364 below) and 347 (347 below).
static const u16 sPageTiles[][PAGE_TILES_COLUMNS] = {
    {362, 361, 363, 365, 363, 366},   // info
    {362, 393, 347, 347, 347, 347},   // info, egg
    {394, 346, 362, 361, 363, 366},   // skills
    {394, 346, 394, 346, 362, 393},   // moves
    {394, 346, 394, 346, 395, 393},   // move detail
    {346, 346, 346, 346, 395, 393},   // move detail, select mode
};

static u16 LowerTile(u16 tile)
{
    if (tile == 346)
        return 364;
    if (tile == 347)
        return 347;
    // Tile 362, for instance, has 378 below it. The two exceptions above would otherwise give 362
    // and 363, which are upper tiles themselves.
    return (u16)(tile + 16);
}

// Fills columns 13 to 18 of rows 0 and 1 in layer 3's tilemap buffer, so the change shows only
// after that layer is copied to video memory. A page without a case leaves the old indicator in
// place.
void CritterSum_DrawPageProgressTiles(void)
{
    CritterSummaryScreenData *s = Screen();
    s32 set;
    switch (s->curPageIndex)
    {
    case CRSS_PAGE_INFO:
        set = s->isEgg ? 1 : 0;
        break;
    case CRSS_PAGE_SKILLS:
        set = 2;
        break;
    case CRSS_PAGE_MOVES:
        set = 3;
        break;
    case CRSS_PAGE_MOVES_INFO:
        set = s->mode == CRSS_MODE_SELECT_MOVE ? 5 : 4;
        break;
    default:
        return;
    }
    for (u8 col = 0; col < PAGE_TILES_COLUMNS; col++)
    {
        u16 tile = sPageTiles[set][col];
        FillBgTilemapBufferRect(3, tile, (u8)(PAGE_TILES_X + col), 0, 1, 1, 0);
        FillBgTilemapBufferRect(3, LowerTile(tile), (u8)(PAGE_TILES_X + col), 1, 1, 1, 0);
    }
}
