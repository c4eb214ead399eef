// The trade station: the pick list of seen species, the want page and the
// listing list inside the online screens, and the requests behind the
// station's specials (deposit, offer, withdrawal), whose results reach the
// party and the save only on the server's word and only as sound records.
#include "tradepost.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "online.h"
#include "online_requests.h"
#include "online_screen.h"
#include "online_script.h"
#include "party/critter_storage.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound.h"
#include "wire_bytes.h"

// The trade station runs in two halves joined by sTradepost. In the online screen, the pick list,
// want page and listing list let the player choose, and TradepostFinish leaves 1 or 0 in
// gSpecialVar_Result for the event script. After the screen has closed, the script's specials send
// the deposit, offer or withdrawal using the choices kept in sTradepost. A task polls the reply,
// changes party and save only after the server agreed, and then resumes the script. The script
// itself is assembled at the end.
#define SE_SELECT 5
// Bytes of one listing on the wire: id 4, species 2, level 1, gender 1, wanted species 2, lowest
// and highest level 1 each, wanted gender 1, name 8, which makes 21.
#define LISTING_SIZE 21
#define MAX_TRADE_SPECIES 411
#define LIST_LINES 5
// A trade result is one status byte followed by the 100-byte creature record.
#define TRADE_RESULT_MIN 101
#define TRADEPOST_TASK_PRIORITY 80
#define TRADEPOST_TEXT_ROOM 40
#define CHAR_LEVEL_MARK 0x34
#define CHAR_RANGE 0xAE

TradepostScreen *sTradepostScreen;
// Outlives the screen's own memory: the specials run after the screen has closed and read the
// listing id and the wanted values from here.
TradepostState sTradepost;

PC_SCRIPT_STORAGE(Online_EventScript_Tradepost, TRADEPOST_SCRIPT_SIZE);

struct TradepostText
{
    const char *ascii;
    u8 text[TRADEPOST_TEXT_ROOM];
};

// Source of both the text table and the ids, which keeps them in step. Add or remove a text here
// alone.
#define TRADEPOST_TEXTS(X)                                                  \
    X(Which, "WHICH ONE?")                                                  \
    X(NoSeen1, "You have not seen any")                                     \
    X(NoSeen2, "creatures yet.")                                            \
    X(TradeFor, "Trade it for...")                                          \
    X(WantSpecies, "SPECIES")                                               \
    X(WantMin, "LOWEST LV.")                                                \
    X(WantMax, "HIGHEST LV.")                                               \
    X(WantGender, "GENDER")                                                 \
    X(DepositRow, "DEPOSIT")                                                \
    X(Cancel, "CANCEL")                                                     \
    X(None, "-----")                                                        \
    X(Any, "ANY")                                                           \
    X(Male, "MALE")                                                         \
    X(Female, "FEMALE")                                                     \
    X(Empty, "")                                                            \
    X(Nobody1, "Nobody is offering")                                        \
    X(Nobody2, "that one right now.")                                       \
    X(NoneOfYours1, "You have nothing")                                     \
    X(NoneOfYours2, "deposited.")                                           \
    X(From, "FROM")                                                         \
    X(Wants, "WANTS")                                                       \
    X(HintPick, "A: CHOOSE  B: CANCEL")                                     \
    X(HintChange, "A: OK  B: CANCEL")                                       \
    X(HintBrowse, "A: CHOOSE  B: BACK")

static TradepostText sTexts[] = {
#define TRADEPOST_TEXT_ENTRY(name, ascii) {ascii, {}},
    TRADEPOST_TEXTS(TRADEPOST_TEXT_ENTRY)
#undef TRADEPOST_TEXT_ENTRY
};

enum
{
#define TRADEPOST_TEXT_ID(name, ascii) TTEXT_##name,
    TRADEPOST_TEXTS(TRADEPOST_TEXT_ID)
#undef TRADEPOST_TEXT_ID
};

// The first call converts the whole table to game text, and later calls just index it.
static const u8 *Txt(int id)
{
    static bool8 sBuilt;
    if (!sBuilt)
    {
        for (TradepostText &t : sTexts)
            AsciiToGame(t.text, t.ascii, TRADEPOST_TEXT_ROOM);
        sBuilt = TRUE;
    }
    return sTexts[id].text;
}

#define TEXT(name) Txt(TTEXT_##name)

// --- Small operations ---

static void PrintAtX(u8 line, u8 x, const u8 *text, const u8 *color)
{
    // Same window and row spacing as the list's lines, with a free x for columns. The pick list
    // uses 64, the want page 112.
    AddTextPrinterParameterized3(1, FONT_NORMAL, x, (u8)(line * RowHeight() + 2), color, (s8)0xFF, text);
}

static void ClearList(void)
{
    FillWindowPixelBuffer(1, PIXEL_FILL(0));
}

// Guards species numbers before a name is looked up or a listing accepted. 0 stands for nothing
// chosen yet and fails the test.
static bool8 TradeSpecies(u16 species)
{
    return species >= 1 && species <= MAX_TRADE_SPECIES;
}

static void TradeSpeciesName(u8 *dest, u16 species)
{
    // The want page opens with species 0, which is shown as dashes through the other branch.
    if (TradeSpecies(species))
        GetSpeciesName(dest, species);
    else
        StringCopy(dest, TEXT(None));
}

static const u8 *GenderText(u8 gender)
{
    switch (gender)
    {
    case NET_GENDER_ANY:
        return TEXT(Any);
    case NET_GENDER_MALE:
        return TEXT(Male);
    case NET_GENDER_FEMALE:
        return TEXT(Female);
    }
    // A gender that is none of the three gives an empty text, so callers can print the result
    // unchecked.
    return TEXT(Empty);
}

// Translates the creature's own gender value into the wire's numbering. Whatever is neither male
// nor female becomes NONE, which matches no demand for a male or a female.
static u8 NetGender(Critter *critter)
{
    switch (GetCritterGender(critter))
    {
    case CRITTER_MALE:
        return NET_GENDER_MALE;
    case CRITTER_FEMALE:
        return NET_GENDER_FEMALE;
    }
    return NET_GENDER_NONE;
}

// Tells whether a species can satisfy a wanted gender, so a deposit cannot ask for, say, a female
// of a species that is male only. ANY fits every species, also one outside the table.
bool8 GenderAllowed(u16 species, u8 gender)
{
    if (gender == NET_GENDER_ANY)
        return TRUE;
    // A species beyond the table counts as genderless, which avoids reading past gSpeciesInfo.
    const u8 ratio = species < NUM_SPECIES_INFO ? gSpeciesInfo[species].genderRatio : CRITTER_GENDERLESS;
    if (ratio == CRITTER_GENDERLESS)
        return FALSE;
    // The ratio field holds the gender constants themselves for species with a single gender, so a
    // species can be male unless its ratio is the female constant.
    if (gender == NET_GENDER_MALE)
        return ratio != CRITTER_FEMALE;
    if (gender == NET_GENDER_FEMALE)
        return ratio != CRITTER_MALE;
    return FALSE;
}

// The level range: the level mark and the lowest level, and the highest
// after a dash when it differs.
static u8 *LevelRange(u8 *dest, u8 low, u8 high)
{
    *dest++ = CHAR_LEVEL_MARK;
    // The pointer moves to the end of the number, so the dash or the caller's next text follows
    // directly. A range of 5 to 5 gives the mark and 5, and 5 to 20 gives the mark, 5, the dash
    // and 20.
    dest = ConvertIntToDecimalStringN(dest, low, STR_CONV_MODE_LEFT_ALIGN, 3);
    if (high != low)
    {
        *dest++ = CHAR_RANGE;
        dest = ConvertIntToDecimalStringN(dest, high, STR_CONV_MODE_LEFT_ALIGN, 3);
    }
    return dest;
}

static void BufferTradepostStrings(void)
{
    // The first buffer is what @ stands for in the script's texts, so this has to run before a
    // message such as the one for a received creature.
    TradeSpeciesName(gStringVar1, sTradepost.listedSpecies);
    TradeSpeciesName(gStringVar2, sTradepost.wantSpecies);
    // The third buffer becomes the level range plus, if one is demanded, the gender. ANY adds
    // nothing.
    u8 *p = LevelRange(gStringVar3, sTradepost.wantMin, sTradepost.wantMax);
    if (sTradepost.wantGender == NET_GENDER_MALE || sTradepost.wantGender == NET_GENDER_FEMALE)
    {
        *p++ = CHAR_SPACE;
        p = StringCopy(p, GenderText(sTradepost.wantGender));
    }
    *p = EOS;
}

// --- Replies ---

u8 ParseListings(const u8 *reply, int length, TradepostListing *out)
{
    if (reply == nullptr || length < 1)
        return 0;
    const int count = reply[0];
    // Counts kept listings apart from k, the position in the reply. A skipped listing therefore
    // leaves no gap in out and uses none of its room.
    u8 taken = 0;
    for (int k = 0; k < count && taken < TRADEPOST_MAX_LISTINGS; k++)
    {
        // Listing k is read only when it arrived whole: two listings need 1 + 42 = 43 bytes, and
        // with 42 bytes just the first is taken.
        if (length < 1 + LISTING_SIZE * (k + 1))
            break;
        const u8 *e = reply + 1 + LISTING_SIZE * k;
        TradepostListing l = {};
        l.id = ReadU32(e);
        l.species = ReadU16(e + 4);
        l.level = e[6];
        l.gender = e[7];
        l.want = ReadU16(e + 8);
        l.wantMin = e[10];
        l.wantMax = e[11];
        l.wantGender = e[12];
        // At most 7 characters are taken from the 8-byte name field, which leaves room for the end
        // code even if the wire has none.
        int n = 0;
        for (; n < 7 && e[13 + n] != EOS; n++)
            l.name[n] = e[13 + n];
        l.name[n] = EOS;
        // The numbers come from outside, so a listing whose offered or wanted species lies outside
        // 1 to 411 is dropped while the rest are still read.
        if (!TradeSpecies(l.species) || !TradeSpecies(l.want))
            continue;
        out[taken++] = l;
    }
    return taken;
}

// Maps the server's error to the numbers the script branches on. 1 is kept for success, 7 is set
// by Tradepost_Withdraw itself, and an error not named here becomes 0, the general failure.
u16 TradepostErrorResult(int error)
{
    switch (error)
    {
    case ERR_TRADEPOST_GONE:
        return 5;
    case ERR_TRADEPOST_FULL:
        return 4;
    case ERR_ILLEGAL_CRITTER:
        return 3;
    case ERR_TRADEPOST_NO_MATCH:
        return 6;
    }
    return 0;
}

// --- Leaving ---

static void TradepostFinish(u16 result, u8 taskId)
{
    gSpecialVar_Result = result;
    LeaveScreen(taskId);
}

// The message that closes the screen.
static void CloseWith(const u8 *line1, const u8 *line2)
{
    // Result is not set here. It keeps the 0 that Tradepost_Open stored, so the script treats the
    // closed screen as a cancel.
    ShowMessage(line1, line2, nullptr, TRUE, MODE_SERVERS);
}

// --- Pick list ---

static void BuildPickList(void)
{
    TradepostScreen *t = sTradepostScreen;
    t->pickCount = 0;
    for (u16 n = 1; n <= TRADEPOST_PICK_SIZE; n++)
        if (GetSetCritterdexFlag(n, FLAG_GET_SEEN))
            t->pick[t->pickCount++] = n;
}

static void DrawPick(void)
{
    TradepostScreen *t = sTradepostScreen;
    PrintHeader(TEXT(Which));
    ClearList();
    for (u8 line = 0; line < ONLINE_LIST_LINES && t->pickScroll + line < t->pickCount; line++)
    {
        const u16 national = t->pick[t->pickScroll + line];
        u8 number[8] = {0xC8, 0xE3, 0xAD};
        // Written behind the three fixed characters with leading zeros, so entry 25 reads 025 and
        // the numbers line up.
        ConvertIntToDecimalStringN(number + 3, national, STR_CONV_MODE_LEADING_ZEROS, 3);
        PrintLine(line, number, sValueColor);
        u8 name[16];
        TradeSpeciesName(name, NationalCritterdexNumToSpecies(national));
        PrintAtX(line, 64, name, sTextColor);
    }
    // The list may be longer than the arrows' byte counts: only whether
    // there is more above and below matters.
    const u8 above = t->pickScroll > 0 ? 1 : 0;
    const u8 below = t->pickScroll + ONLINE_LIST_LINES < t->pickCount ? 1 : 0;
    // Example: in the middle of a long list this passes scroll 1 and count 1 + 7 + 1 = 9, so one
    // row lies above and one below. At the top it passes 0 and 8.
    DrawScrollArrows(above, (u8)(above + ONLINE_LIST_LINES + below), ONLINE_LIST_LINES);
    FinishList();
    SetHighlight(t->pickCursor - t->pickScroll);
    PrintHint(TEXT(HintPick));
}

static void ShowPick(void)
{
    // Input relies on at least one entry: with a count of 0, moving up would compute pickCount - 1
    // and wrap around. The empty case therefore closes the screen here.
    if (sTradepostScreen->pickCount == 0)
    {
        CloseWith(TEXT(NoSeen1), TEXT(NoSeen2));
        return;
    }
    sOnline->mode = MODE_TRADEPOST_PICK;
    // Cursor and scroll are left alone, so coming back from a search shows the same place.
    // OpenPick is the entry that resets them.
    DrawPick();
}

// Moves the window by the least amount that shows the cursor. With scroll 0, cursor 9 gives scroll
// 3, so rows 3 to 9 are shown.
static void KeepPickInView(void)
{
    TradepostScreen *t = sTradepostScreen;
    if (t->pickCursor < t->pickScroll)
        t->pickScroll = t->pickCursor;
    else if (t->pickCursor >= t->pickScroll + ONLINE_LIST_LINES)
        t->pickScroll = (u16)(t->pickCursor - (ONLINE_LIST_LINES - 1));
}

static void ShowWant(void);

static void TradepostPickInput(u8 taskId)
{
    TradepostScreen *t = sTradepostScreen;
    const u16 keys = gMain.newAndRepeatedKeys;
    // Compared after the move so that a press without effect, such as LEFT on the first entry,
    // neither clicks nor redraws.
    const u16 before = t->pickCursor;
    bool moved = false;
    if (keys & DPAD_UP)
    {
        // UP on the first entry wraps to the last. KeepPickInView then brings the scroll along: of
        // 20 entries, cursor 19 gives scroll 13.
        t->pickCursor = t->pickCursor == 0 ? (u16)(t->pickCount - 1) : (u16)(t->pickCursor - 1);
        moved = true;
    }
    else if (keys & DPAD_DOWN)
    {
        if (t->pickCursor + 1 >= t->pickCount)
        {
            t->pickCursor = 0;
            t->pickScroll = 0;
        }
        else
        {
            t->pickCursor++;
        }
        moved = true;
    }
    else if (keys & DPAD_LEFT)
    {
        // LEFT and RIGHT move by a page of 7 and stop at the ends instead of wrapping. From 4,
        // LEFT goes to 0. In a list of 20, RIGHT from 15 goes to 19.
        t->pickCursor = t->pickCursor < ONLINE_LIST_LINES ? 0 : (u16)(t->pickCursor - ONLINE_LIST_LINES);
        moved = true;
    }
    else if (keys & DPAD_RIGHT)
    {
        t->pickCursor = t->pickCursor + ONLINE_LIST_LINES >= t->pickCount ? (u16)(t->pickCount - 1)
                                                                          : (u16)(t->pickCursor + ONLINE_LIST_LINES);
        moved = true;
    }
    if (moved)
    {
        KeepPickInView();
        if (t->pickCursor != before)
        {
            PlaySE(SE_SELECT);
            DrawPick();
        }
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        // For a deposit the pick list was opened from the want page, so B returns there with the
        // earlier species kept. In a search it is the first page, so B leaves the station.
        if (sOnline->tradepostMode == TRADEPOST_DEPOSIT)
            ShowWant();
        else
            TradepostFinish(0, taskId);
        return;
    }
    if (!(gMain.newKeys & A_BUTTON) || t->pickCursor >= t->pickCount)
        return;
    PlaySE(SE_SELECT);
    // The server and the want page deal in species numbers, while the pick list holds national
    // ones.
    const u16 species = NationalCritterdexNumToSpecies(t->pick[t->pickCursor]);
    if (sOnline->tradepostMode == TRADEPOST_SEARCH)
    {
        u8 payload[4];
        PutU16(payload, species);
        // The two bytes after the species are 1 and 100, the same limits the want page allows for
        // levels. A search has no page to narrow them.
        payload[2] = 1;
        payload[3] = 100;
        StartSocial(MSG_TRADEPOST_SEARCH, payload, sizeof(payload), BUSY_TRADEPOST_SEARCH);
        return;
    }
    sTradepost.wantSpecies = species;
    // The gender was chosen for the previous species. If the new one cannot have it, it falls back
    // to ANY, so the deposit does not demand the impossible.
    if (!GenderAllowed(species, sTradepost.wantGender))
        sTradepost.wantGender = NET_GENDER_ANY;
    // Puts the cursor on DEPOSIT, so a further A completes the deposit.
    sOnline->cursor = WANT_OK;
    ShowWant();
}

// Shows the pick list again, for instance after a search without results. If the station's memory
// is gone, it falls back to the server browser.
void Tradepost_ReturnToPick(void)
{
    if (sTradepostScreen == nullptr)
    {
        ShowServers();
        return;
    }
    ShowPick();
}

// --- Want page ---

static void DrawWant(void)
{
    PrintHeader(ScreenTitle());
    ClearList();
    PrintLine(0, TEXT(TradeFor), sTextColor);
    PrintLine(1, TEXT(WantSpecies), sTextColor);
    PrintLine(2, TEXT(WantMin), sTextColor);
    PrintLine(3, TEXT(WantMax), sTextColor);
    PrintLine(4, TEXT(WantGender), sTextColor);
    u8 value[16];
    TradeSpeciesName(value, sTradepost.wantSpecies);
    PrintAtX(1, 112, value, sValueColor);
    ConvertIntToDecimalStringN(value, sTradepost.wantMin, STR_CONV_MODE_LEFT_ALIGN, 3);
    PrintAtX(2, 112, value, sValueColor);
    ConvertIntToDecimalStringN(value, sTradepost.wantMax, STR_CONV_MODE_LEFT_ALIGN, 3);
    PrintAtX(3, 112, value, sValueColor);
    // The values are printed at the lines of their labels, so label, value and WANT_ row must be
    // moved together.
    PrintAtX(4, 112, GenderText(sTradepost.wantGender), sValueColor);
    PrintLine(5, TEXT(DepositRow), sTextColor);
    PrintLine(6, TEXT(Cancel), sTextColor);
    FinishList();
    SetHighlight(sOnline->cursor + 1);
    PrintHint(TEXT(HintChange));
}

static void ShowWant(void)
{
    sOnline->mode = MODE_TRADEPOST_WANT;
    // The cursor field is shared with the other pages and may hold a position beyond this page's
    // rows.
    if (sOnline->cursor >= WANT_ROWS)
        sOnline->cursor = 0;
    DrawWant();
}

static void OpenPick(void)
{
    TradepostScreen *t = sTradepostScreen;
    // A fresh visit starts at the top, unlike ShowPick, which keeps the position.
    t->pickCursor = 0;
    t->pickScroll = 0;
    ShowPick();
}

// The next gender the wanted species can have, going forwards or back.
static u8 CycleGender(u8 gender, int dir)
{
    // A value above the three known ones starts the cycle from ANY, which keeps the arithmetic
    // below within range.
    u8 g = gender > NET_GENDER_FEMALE ? (u8)NET_GENDER_ANY : gender;
    for (int i = 0; i < 3; i++)
    {
        // Adding 3 before the remainder keeps it from going negative: from 0 with dir -1 this is 2
        // % 3 = 2. A gender the species cannot have is stepped over, and three steps cover the
        // full circle.
        g = (u8)((g + 3 + dir) % 3);
        if (GenderAllowed(sTradepost.wantSpecies, g))
            return g;
    }
    return NET_GENDER_ANY;
}

static void TradepostWantInput(u8 taskId)
{
    const u16 keys = gMain.newAndRepeatedKeys;
    if (keys & (DPAD_UP | DPAD_DOWN))
    {
        if (keys & DPAD_UP)
            sOnline->cursor = sOnline->cursor == 0 ? WANT_ROWS - 1 : (u8)(sOnline->cursor - 1);
        else
            sOnline->cursor = sOnline->cursor + 1 >= WANT_ROWS ? 0 : (u8)(sOnline->cursor + 1);
        PlaySE(SE_SELECT);
        DrawWant();
        return;
    }
    if (keys & (DPAD_LEFT | DPAD_RIGHT))
    {
        const int dir = keys & DPAD_RIGHT ? 1 : -1;
        bool changed = true;
        switch (sOnline->cursor)
        {
        case WANT_MIN:
        {
            // Computed as int so that 0 can be told from a wrapped byte. The lowest level stays
            // between 1 and wantMax: below 1 it jumps to wantMax, above wantMax back to 1. With a
            // highest level of 50, RIGHT on 50 gives 1.
            int v = sTradepost.wantMin + dir;
            if (v < 1)
                v = sTradepost.wantMax;
            else if (v > sTradepost.wantMax)
                v = 1;
            sTradepost.wantMin = (u8)v;
            break;
        }
        case WANT_MAX:
        {
            // The counterpart: the highest level stays between wantMin and 100. With a lowest
            // level of 20, LEFT on 20 gives 100 and RIGHT on 100 gives 20. Together the two cases
            // keep 1 <= wantMin <= wantMax <= 100.
            int v = sTradepost.wantMax + dir;
            if (v < sTradepost.wantMin)
                v = 100;
            else if (v > 100)
                v = sTradepost.wantMin;
            sTradepost.wantMax = (u8)v;
            break;
        }
        case WANT_GENDER:
            sTradepost.wantGender = CycleGender(sTradepost.wantGender, dir);
            break;
        default:
            // LEFT and RIGHT mean nothing on the species, deposit and cancel rows, so there is no
            // sound and no redraw.
            changed = false;
            break;
        }
        if (changed)
        {
            PlaySE(SE_SELECT);
            DrawWant();
        }
        return;
    }
    if (gMain.newKeys & B_BUTTON || (gMain.newKeys & A_BUTTON && sOnline->cursor == WANT_CANCEL))
    {
        PlaySE(SE_SELECT);
        TradepostFinish(0, taskId);
        return;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return;
    // DEPOSIT without a chosen species opens the pick list too, so the screen cannot report
    // success with species 0.
    if (sOnline->cursor == WANT_SPECIES || (sOnline->cursor == WANT_OK && !TradeSpecies(sTradepost.wantSpecies)))
    {
        PlaySE(SE_SELECT);
        OpenPick();
        return;
    }
    if (sOnline->cursor == WANT_OK)
    {
        PlaySE(SE_SELECT);
        GetSpeciesName(gStringVar2, sTradepost.wantSpecies);
        // Nothing is sent from here. The wanted values stay in sTradepost until the script has
        // asked its questions and calls Tradepost_Deposit.
        TradepostFinish(1, taskId);
    }
}

// --- Listing list ---

static void DrawListing(u8 line, const TradepostListing *l)
{
    u8 text[20];
    TradeSpeciesName(text, l->species);
    PrintAtX(line, 8, text, sTextColor);
    text[0] = CHAR_LEVEL_MARK;
    ConvertIntToDecimalStringN(text + 1, l->level, STR_CONV_MODE_LEFT_ALIGN, 3);
    PrintAtX(line, 96, text, sTextColor);
    if (l->gender == NET_GENDER_MALE || l->gender == NET_GENDER_FEMALE)
        PrintAtX(line, 136, GenderText(l->gender), sValueColor);
}

static void DrawList(void)
{
    TradepostScreen *t = sTradepostScreen;
    PrintHeader(ScreenTitle());
    ClearList();
    for (u8 line = 0; line < LIST_LINES && sOnline->scroll + line < t->count; line++)
        DrawListing(line, &t->list[sOnline->scroll + line]);
    // Falls back to the first listing if the cursor is out of range. ShowList is reached only with
    // at least one listing.
    const TradepostListing *sel = &t->list[sOnline->cursor < t->count ? sOnline->cursor : 0];
    // The depositor's name is shown for other players' offers. In the player's own list the line
    // stays blank.
    if (sOnline->tradepostMode == TRADEPOST_SEARCH)
    {
        u8 from[24];
        u8 *p = StringCopy(from, TEXT(From));
        *p++ = CHAR_SPACE;
        StringCopy(p, sel->name);
        PrintLine(5, from, sTextColor);
    }
    u8 wants[64];
    u8 *p = StringCopy(wants, TEXT(Wants));
    *p++ = CHAR_SPACE;
    u8 name[16];
    TradeSpeciesName(name, sel->want);
    // p is carried from piece to piece, so the line grows into the wanted species, the level range
    // and, if demanded, the gender, and the end code follows last.
    p = StringCopy(p, name);
    *p++ = CHAR_SPACE;
    p = LevelRange(p, sel->wantMin, sel->wantMax);
    if (sel->wantGender == NET_GENDER_MALE || sel->wantGender == NET_GENDER_FEMALE)
    {
        *p++ = CHAR_SPACE;
        p = StringCopy(p, GenderText(sel->wantGender));
    }
    *p = EOS;
    PrintLine(6, wants, sValueColor);
    DrawScrollArrows(sOnline->scroll, t->count, LIST_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

static void ShowList(void)
{
    sOnline->mode = MODE_TRADEPOST_LIST;
    sOnline->cursor = 0;
    sOnline->scroll = 0;
    DrawList();
}

static void TradepostListInput(u8 taskId)
{
    TradepostScreen *t = sTradepostScreen;
    const u16 keys = gMain.newAndRepeatedKeys;
    // The count is checked first because wrapping upwards computes count - 1.
    if (t->count > 0 && keys & (DPAD_UP | DPAD_DOWN))
    {
        if (keys & DPAD_UP)
            sOnline->cursor = sOnline->cursor == 0 ? (u8)(t->count - 1) : (u8)(sOnline->cursor - 1);
        else
            sOnline->cursor = sOnline->cursor + 1 >= t->count ? 0 : (u8)(sOnline->cursor + 1);
        // Keeps the cursor within the five visible lines: with scroll 0, cursor 5 gives scroll 1.
        // A wrap from the last listing to 0 pulls scroll back to 0.
        if (sOnline->cursor < sOnline->scroll)
            sOnline->scroll = sOnline->cursor;
        else if (sOnline->cursor >= sOnline->scroll + LIST_LINES)
            sOnline->scroll = (u8)(sOnline->cursor - (LIST_LINES - 1));
        PlaySE(SE_SELECT);
        DrawList();
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        // A search came from the pick list and returns to it. The player's own listings have no
        // page before them, so B leaves.
        if (sOnline->tradepostMode == TRADEPOST_SEARCH)
            ShowPick();
        else
            TradepostFinish(0, taskId);
        return;
    }
    if (!(gMain.newKeys & A_BUTTON) || sOnline->cursor >= t->count)
        return;
    PlaySE(SE_SELECT);
    const TradepostListing *l = &t->list[sOnline->cursor];
    // The chosen listing is copied because the list belongs to the screen's memory, while the
    // specials need the id and the terms after the screen is closed.
    sTradepost.id = l->id;
    sTradepost.listedSpecies = l->species;
    sTradepost.wantSpecies = l->want;
    sTradepost.wantMin = l->wantMin;
    sTradepost.wantMax = l->wantMax;
    sTradepost.wantGender = l->wantGender;
    // Filled before the script resumes, since its next questions name the listed species.
    BufferTradepostStrings();
    TradepostFinish(1, taskId);
}

// --- Screen entry points ---

void TradepostStart(void)
{
    // Memory left from an earlier start is used again, so a repeated call does not leak a block.
    if (sTradepostScreen == nullptr)
        sTradepostScreen = (TradepostScreen *)AllocZeroed(sizeof(TradepostScreen));
    if (sTradepostScreen == nullptr)
    {
        CloseWith(sText_CantReach1, sText_CantReach2);
        return;
    }
    // Built at each start, so species seen since the last visit are included.
    BuildPickList();
    sOnline->cursor = 0;
    sOnline->scroll = 0;
    switch (sOnline->tradepostMode)
    {
    case TRADEPOST_DEPOSIT:
        // A deposit starts with open terms: no species, levels 1 to 100 and either gender.
        sTradepost.wantSpecies = 0;
        sTradepost.wantMin = 1;
        sTradepost.wantMax = 100;
        sTradepost.wantGender = NET_GENDER_ANY;
        sOnline->cursor = WANT_SPECIES;
        ShowWant();
        break;
    case TRADEPOST_SEARCH:
        OpenPick();
        break;
    // The remaining mode lists the player's own deposits. There is nothing to choose first, so the
    // request goes out at once.
    default:
        StartSocial(MSG_TRADEPOST_MINE, nullptr, 0, BUSY_TRADEPOST_MINE);
        break;
    }
}

// Waits for a search or for the player's own listings. Both replies have the same form, and busyOp
// matters only when nothing usable came back.
void Tradepost_HandleBusy(void)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    if (status != PC_NET_OP_OK || sTradepostScreen == nullptr)
    {
        CloseWith(sText_CantReach1, sText_CantReach2);
        return;
    }
    u8 type = 0;
    const u8 *reply = nullptr;
    const int length = PcNetMasterReply(&type, &reply);
    sTradepostScreen->count = ParseListings(reply, length, sTradepostScreen->list);
    if (sTradepostScreen->count > 0)
        ShowList();
    else if (sOnline->busyOp == BUSY_TRADEPOST_SEARCH)
        ShowMessage(TEXT(Nobody1), TEXT(Nobody2), nullptr, FALSE, MODE_TRADEPOST_PICK);
    else
        CloseWith(TEXT(NoneOfYours1), TEXT(NoneOfYours2));
}

void Tradepost_HandleInput(u8 taskId)
{
    // The pages below use the station's memory without checking it, so a missing block ends the
    // visit as a cancel.
    if (sTradepostScreen == nullptr)
    {
        TradepostFinish(0, taskId);
        return;
    }
    switch (sOnline->mode)
    {
    case MODE_TRADEPOST_PICK:
        TradepostPickInput(taskId);
        break;
    case MODE_TRADEPOST_WANT:
        TradepostWantInput(taskId);
        break;
    case MODE_TRADEPOST_LIST:
        TradepostListInput(taskId);
        break;
    }
}

void Tradepost_Free(void)
{
    Free(sTradepostScreen);
    // A cleared pointer is what TradepostStart and the input entry test for. Without it they would
    // go on using freed memory.
    sTradepostScreen = nullptr;
}

// --- Specials ---

enum
{
    REQ_DEPOSIT = 0,
    REQ_OFFER = 1,
    REQ_WITHDRAW = 2,
};

u16 Tradepost_Open(void)
{
    // Set before the screen opens, so each way out that makes no choice reads as 0 in the script.
    gSpecialVar_Result = 0;
    if (gSpecialVar_0x8006 > 2)
    {
        ScriptContext_Enable();
        return 0;
    }
    Online_OpenScreen();
    if (sOnline != nullptr)
        sOnline->tradepostMode = (u8)(gSpecialVar_0x8006 + 1);
    return 0;
}

// Compares the chosen party creature with the terms of the picked listing before anything is sent.
// 0 means it fits, and 1, 2 and 3 name the wrong species, level or gender. These numbers differ
// from the request results, where 1 is success.
u16 Tradepost_CheckOffer(void)
{
    BufferTradepostStrings();
    // The slot comes from a script variable, so it is checked before it is used as an index.
    if (gSpecialVar_0x8004 >= PARTY_SIZE)
    {
        gSpecialVar_Result = 1;
        return gSpecialVar_Result;
    }
    Critter *critter = &gPlayerParty[gSpecialVar_0x8004];
    const u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    const u32 level = GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    // The first mismatch decides: a creature with both the wrong species and the wrong level is
    // reported as the wrong species. Both level limits are included.
    if (species != sTradepost.wantSpecies)
        gSpecialVar_Result = 1;
    else if (level < sTradepost.wantMin || level > sTradepost.wantMax)
        gSpecialVar_Result = 2;
    else if (sTradepost.wantGender != NET_GENDER_ANY && NetGender(critter) != sTradepost.wantGender)
        gSpecialVar_Result = 3;
    else
        gSpecialVar_Result = 0;
    return gSpecialVar_Result;
}

static void Task_ResumeScript(u8 taskId)
{
    DestroyTask(taskId);
    ScriptContext_Enable();
}

// Resumes the script through a task. The script runs its special first and waitstate after it, so
// the wake-up has to come once the script is already waiting.
static void ResumeNextFrame(void)
{
    if (CreateTask(Task_ResumeScript, TRADEPOST_TASK_PRIORITY) == TASK_NONE)
        ScriptContext_Enable();
}

// The received record of a trade result: taken only when it is a sound
// creature.
static bool8 ReceivedRecord(Critter *out, const u8 *reply, int length)
{
    // Length first, since the status byte and the record are read next. 101 bytes are the least
    // that hold both, and a status other than 1 carries no creature.
    if (reply == nullptr || length < TRADE_RESULT_MIN || reply[0] != 1)
        return FALSE;
    // out is filled before the test, so the caller may use it only when the result is TRUE.
    memcpy(out, reply + 1, sizeof(*out));
    if (IsReceivedCritterValid(out))
        return TRUE;
    fprintf(stderr, "tradepost: the creature from the server is not a valid record; it is refused\n");
    return FALSE;
}

// Polls the request once per run and finishes it: apply the result, set the variables, remove
// itself, wake the script. Until the server's answer is in, the party stays as it was.
static void Task_TradepostReply(u8 taskId)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    const s16 kind = gTasks[taskId].data[1];
    const u16 slot = (u16)gTasks[taskId].data[2];
    // Defaults for a failure. The script sees success only where a branch below sets 1.
    gSpecialVar_0x8005 = 0;
    gSpecialVar_Result = 0;
    if (status != PC_NET_OP_OK)
    {
        if (kind != REQ_DEPOSIT)
            BufferTradepostStrings();
        gSpecialVar_Result = TradepostErrorResult(PcNetMasterError());
    }
    else if (kind == REQ_DEPOSIT)
    {
        // The deposited creature leaves the party only now, after the server accepted it. Then the
        // gap is closed and the count renewed before saving, so the save holds a party without an
        // empty slot in the middle.
        ZeroCritterData(&gPlayerParty[slot]);
        CompactPartySlots();
        CalculatePlayerPartyCount();
        TrySavingData(SAVE_NORMAL);
        gSpecialVar_Result = 1;
    }
    else
    {
        u8 type = 0;
        const u8 *reply = nullptr;
        const int length = PcNetMasterReply(&type, &reply);
        Critter received;
        if (ReceivedRecord(&received, reply, length))
        {
            BufferTradepostStrings();
            bool placed = true;
            if (kind == REQ_OFFER)
            {
                // The received creature takes the slot of the offered one, so the party neither
                // grows nor needs compacting.
                gPlayerParty[slot] = received;
            }
            else
            {
                const u8 where = PcGiveTradedCritter(&received);
                if (where == CRITTER_CANT_GIVE)
                {
                    fprintf(stderr, "tradepost: no room for the withdrawn creature\n");
                    placed = false;
                }
                else
                {
                    // Tells the script whether to add that the creature went to a box.
                    gSpecialVar_0x8005 = where == CRITTER_GIVEN_TO_PC ? 1 : 0;
                }
            }
            if (placed)
            {
                // Registered and saved only when the creature has a place. Otherwise Result stays
                // 0 and the script reports that the trade was not made.
                RegisterReceivedCritter(&received);
                TrySavingData(SAVE_NORMAL);
                gSpecialVar_Result = 1;
            }
        }
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

static void StartTradepostRequest(u8 type, const void *payload, int length, s16 kind, u16 slot)
{
    // The task is created before the request is sent. Without a task nobody would handle the
    // reply, so in that case nothing goes to the server.
    const u8 taskId = CreateTask(Task_TradepostReply, TRADEPOST_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = 0;
        ScriptContext_Enable();
        return;
    }
    // The reply arrives frames later, so the kind and slot travel in the task's data and are read
    // back by Task_TradepostReply.
    gTasks[taskId].data[1] = kind;
    gTasks[taskId].data[2] = (s16)slot;
    PcNetMasterRequest(type, payload, length);
}

// A party slot that holds a creature, or -1.
static int PartySlot(void)
{
    const u16 slot = gSpecialVar_0x8004;
    if (slot >= PARTY_SIZE || GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
        return -1;
    return slot;
}

u16 Tradepost_Deposit(void)
{
    const int slot = PartySlot();
    if (slot < 0)
    {
        gSpecialVar_Result = 0;
        ResumeNextFrame();
        return 0;
    }
    // Layout of a deposit: the 100-byte record at 0, wanted species at 100, lowest level at 102,
    // highest at 103 and gender at 104. The offsets depend on sizeof(Critter) being 100.
    u8 payload[105];
    memcpy(payload, &gPlayerParty[slot], sizeof(Critter));
    PutU16(payload + 100, sTradepost.wantSpecies);
    payload[102] = sTradepost.wantMin;
    payload[103] = sTradepost.wantMax;
    payload[104] = sTradepost.wantGender;
    StartTradepostRequest(MSG_TRADEPOST_DEPOSIT, payload, sizeof(payload), REQ_DEPOSIT, (u16)slot);
    return 0;
}

u16 Tradepost_Offer(void)
{
    const int slot = PartySlot();
    if (slot < 0)
    {
        gSpecialVar_Result = 0;
        ResumeNextFrame();
        return 0;
    }
    // An offer is the listing id in 4 bytes followed by the 100-byte record. The creature remains
    // in its slot until the reply replaces it.
    u8 payload[104];
    PutU32(payload, sTradepost.id);
    memcpy(payload + 4, &gPlayerParty[slot], sizeof(Critter));
    StartTradepostRequest(MSG_TRADEPOST_OFFER, payload, sizeof(payload), REQ_OFFER, (u16)slot);
    return 0;
}

u16 Tradepost_Withdraw(void)
{
    // Tested before the request, so the server is not asked to hand back a creature that has no
    // place to go. 7 leads to the script's message about missing room.
    if (!HasRoomForCritter())
    {
        gSpecialVar_Result = 7;
        ResumeNextFrame();
        return 0;
    }
    u8 payload[4];
    PutU32(payload, sTradepost.id);
    // The slot is not used for a withdrawal, because the creature's place is found when it
    // arrives.
    StartTradepostRequest(MSG_TRADEPOST_WITHDRAW, payload, sizeof(payload), REQ_WITHDRAW, 0);
    return 0;
}

// --- Script ---

#define VAR_0x8004 0x8004
#define VAR_0x8005 0x8005
#define VAR_0x8006 0x8006
#define VAR_RESULT 0x800D
#define SE_DEPOSITED 25
#define MULTI_TRADEPOST 67
#define SPECIAL_CHOOSE_PARTY 159
#define SPECIAL_PARTY_SPECIES 327
#define SPECIAL_BUFFER_NICKNAME 124

static ScriptAsm sAsm;

// The yes/no question, the save question and the waiting message before a
// request; any no leaves.
static void AskAndSend(ScriptAsm *a, const char *question, u16 special)
{
    SA_message(a, ScrLabel(question));
    SA_waitmessage(a);
    SA_yesnobox(a, 20, 8);
    // 0 is the answer no. It is tested after each of the two questions, before the request can
    // start.
    OnlineScriptIfResult(a, 0, "bye");
    SA_call(a, ScrAddr(EventScript_AskSaveGame));
    OnlineScriptIfResult(a, 0, "bye");
    SA_message(a, ScrLabel("sending"));
    SA_waitmessage(a);
    SA_special(a, special);
    // The script stops here until the reply task wakes it. The caller then reads the outcome from
    // VAR_RESULT.
    SA_waitstate(a);
}

// The station's screens for page 0x8006; leaves when nothing was chosen.
static void OpenPage(ScriptAsm *a, u16 page)
{
    SA_closemessage(a);
    SA_setvar(a, VAR_0x8006, page);
    SA_fadescreen(a, 1);
    SA_special(a, 457);
    SA_waitstate(a);
    // Relies on the screen leaving 0 unless a choice was confirmed.
    OnlineScriptIfResult(a, 0, "bye");
}

// The party menu; leaves on cancel.
static void ChooseCreature(ScriptAsm *a, const char *prompt)
{
    OnlineScriptSay(a, prompt);
    SA_special(a, SPECIAL_CHOOSE_PARTY);
    SA_waitstate(a);
    // 0x8004 holds the chosen slot, and real slots lie below PARTY_SIZE. It must stay untouched
    // afterwards, since the check and the requests read the slot from it.
    SA_compare_var_to_value(a, VAR_0x8004, PARTY_SIZE);
    SA_goto_if(a, 4, ScrLabel("bye"));
}

// Assembles the whole conversation into the script's storage. Labels are used before they are
// placed, so the assembler is finished only after the last one is defined.
void InitTradepostScript(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_Tradepost, TRADEPOST_SCRIPT_SIZE, "online trade station");
    SA_message(a, ScrLabel("menu"));
    SA_waitmessage(a);
    SA_multichoice(a, 17, 6, MULTI_TRADEPOST, 0);
    OnlineScriptIfResult(a, 0, "deposit");
    OnlineScriptIfResult(a, 1, "search");
    // A menu answer other than 0, 1 or 2 falls through to the goodbye, which is why that label
    // follows directly.
    OnlineScriptIfResult(a, 2, "mine");
    ScriptAsmLabel(a, "bye");
    OnlineScriptSay(a, "goodbye");
    SA_closemessage(a);
    SA_release(a);
    SA_end(a);

    ScriptAsmLabel(a, "deposit");
    ChooseCreature(a, "chooseDeposit");
    SA_specialvar(a, VAR_RESULT, SPECIAL_PARTY_SPECIES);
    // Eggs and the last creature are turned away before the want page opens, so the player does
    // not fill in terms for nothing.
    OnlineScriptIfResult(a, SPECIES_EGG, "egg");
    SA_getpartysize(a);
    OnlineScriptIfResult(a, 1, "last");
    OpenPage(a, 0);
    SA_special(a, SPECIAL_BUFFER_NICKNAME);
    // The buffered nickname is what @ shows in the question, so it is fetched after the page has
    // closed and just before asking.
    AskAndSend(a, "askDeposit", 459);
    OnlineScriptIfResult(a, 3, "notLegal");
    OnlineScriptIfResult(a, 4, "full");
    // The results with a message of their own were handled above. What is left and is not 1 counts
    // as a general failure.
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 5, ScrLabel("failed"));
    SA_playse(a, SE_DEPOSITED);
    OnlineScriptSayThenGo(a, "deposited", "bye");

    ScriptAsmLabel(a, "search");
    OpenPage(a, 1);
    ChooseCreature(a, "chooseOffer");
    SA_special(a, 458);
    // These three are the answers of the offer check, with 0 passing through. From the next
    // request on, the same numbers have the meanings of TradepostErrorResult.
    OnlineScriptIfResult(a, 1, "wrongSpecies");
    OnlineScriptIfResult(a, 2, "wrongLevel");
    OnlineScriptIfResult(a, 3, "wrongGender");
    AskAndSend(a, "askOffer", 460);
    OnlineScriptIfResult(a, 3, "notLegal");
    OnlineScriptIfResult(a, 5, "gone");
    // The server can still find that the creature does not match. It shares the message for the
    // wrong species.
    OnlineScriptIfResult(a, 6, "wrongSpecies");
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 5, ScrLabel("failed"));
    OnlineScriptReceived(a, "traded");
    SA_goto(a, ScrLabel("bye"));

    ScriptAsmLabel(a, "mine");
    OpenPage(a, 2);
    AskAndSend(a, "askWithdraw", 461);
    OnlineScriptIfResult(a, 5, "alreadyTraded");
    OnlineScriptIfResult(a, 7, "noRoom");
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 5, ScrLabel("failed"));
    OnlineScriptReceived(a, "tookBack");
    // 0x8005 is 1 when the creature went to a box, and just then the extra message follows. In the
    // party case the script is done.
    SA_compare_var_to_value(a, VAR_0x8005, 1);
    SA_goto_if(a, 5, ScrLabel("bye"));
    OnlineScriptSayThenGo(a, "toBox", "bye");

    // The short endings. Each shows its message and jumps to the goodbye, so control does not run
    // on into the next label or into the texts after them.
    ScriptAsmLabel(a, "egg");
    OnlineScriptSayThenGo(a, "noEggs", "bye");
    ScriptAsmLabel(a, "last");
    OnlineScriptSayThenGo(a, "notLast", "bye");
    ScriptAsmLabel(a, "notLegal");
    OnlineScriptSayThenGo(a, "illegal", "bye");
    ScriptAsmLabel(a, "full");
    OnlineScriptSayThenGo(a, "isFull", "bye");
    ScriptAsmLabel(a, "failed");
    OnlineScriptSayThenGo(a, "notDone", "bye");
    ScriptAsmLabel(a, "gone");
    OnlineScriptSayThenGo(a, "isGone", "bye");
    ScriptAsmLabel(a, "wrongSpecies");
    OnlineScriptSayThenGo(a, "notWanted", "bye");
    ScriptAsmLabel(a, "wrongLevel");
    OnlineScriptSayThenGo(a, "badLevel", "bye");
    ScriptAsmLabel(a, "wrongGender");
    OnlineScriptSayThenGo(a, "badGender", "bye");
    ScriptAsmLabel(a, "alreadyTraded");
    OnlineScriptSayThenGo(a, "wasTraded", "bye");
    ScriptAsmLabel(a, "noRoom");
    OnlineScriptSayThenGo(a, "noSpace", "bye");

    // Each label here is named by a message command above, so a renamed label has to change in
    // both places. In the texts @ is the first string buffer, which the steps before the message
    // must have filled.
    static const struct
    {
        const char *label;
        const char *text;
    } kTexts[] = {
        {"menu", "This is the TRADE STATION.\nWhat would you like to do?"},
        {"goodbye", "Please come again!"},
        {"chooseDeposit", "Which creature will you deposit?"},
        {"chooseOffer", "Which creature will you offer\nfor @?"},
        {"askDeposit", "Deposit @?"},
        {"askOffer", "Offer it for @?"},
        {"askWithdraw", "Take back your @?"},
        {"sending", "Contacting the station..."},
        {"deposited", "Your creature was deposited."},
        {"traded", "You received @!"},
        {"tookBack", "You took back @!"},
        {"toBox", "It was sent to a box."},
        {"noEggs", "An EGG cannot be deposited."},
        {"notLast", "You cannot trade away your\nlast creature."},
        {"illegal", "That creature cannot be traded."},
        {"isFull", "The station has no room for\nmore deposits."},
        {"notDone", "The trade could not be made."},
        {"isGone", "That offer is no longer there."},
        {"notWanted", "That is not the creature\nthey want."},
        {"badLevel", "Its level is not in the range\nthey want."},
        {"badGender", "It is not the gender they want."},
        {"wasTraded", "It was already traded."},
        {"noSpace", "There is no room in your party\nor your boxes."},
    };
    // The texts are laid behind the last command, where no path of the script runs into them.
    for (const auto &t : kTexts)
    {
        ScriptAsmLabel(a, t.label);
        OnlineScriptText(a, t.text);
    }
    ScriptAsmFinish(a);
}
