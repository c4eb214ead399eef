// Battle texts. Placeholder until the battle text lands: the placeholder
// buffers, the texts the creature model uses, the expansion of the
// placeholders the evolution and item texts carry (each call recorded), and
// printing into the message box and the yes/no box.
#include "battle/battle_message.h"

#include "pc_asset.h"

#include "battle/battle_main.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"

u8 gBattleTextBuff1[TEXT_BUFF_ARRAY_COUNT];
u8 gBattleTextBuff2[TEXT_BUFF_ARRAY_COUNT];
u8 gBattleTextBuff3[TEXT_BUFF_ARRAY_COUNT];
// Battle scripts may name the text buffers.
PC_GAME_VAR(gBattleTextBuff1);
PC_GAME_VAR(gBattleTextBuff2);
PC_GAME_VAR(gBattleTextBuff3);
u8 gDisplayedStringBattle[DISPLAYED_STRING_BATTLE_SIZE];
BattleTextExpansions gBattleTextExpansions;

PC_ASSET_DATA(StatName, gStatNamesTable, NUM_STAT_NAMES);
PC_ASSET_DATA(u8, gBattleText_Rose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DefendersStatRose, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_GetPumped, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gBattleText_MistShroud, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrsXPreventsSwitching, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Ghost, BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_CrtrLearnedMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove1, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove2, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_TryToLearnMove3, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_CrtrForgotMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_StopLearningMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_DidNotLearnMove, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_123Poof, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_AndEllipsis, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_HMMovesCantBeForgotten, BATTLE_LONG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleYesNoChoice, BATTLE_TEXT_CAPACITY);

// --- Expansion ---

// Bytes go into the destination while there is room, one kept for the end.
struct TextOut
{
    u8 *dst;
    u32 room;
    u32 length;
};

static void PutByte(TextOut &out, u8 c)
{
    if (out.length + 1 < out.room)
        out.dst[out.length++] = c;
}

static void PutText(TextOut &out, const u8 *text, u32 room)
{
    if (text == nullptr)
        return;
    TextReader in = ReadText(text, room);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
        PutByte(out, c);
}

static void PutText(TextOut &out, const u8 *text)
{
    PutText(out, text, text != nullptr ? GetStringRoom(text) : 0);
}

static u32 EndText(TextOut &out)
{
    if (out.room == 0)
        return 0;
    out.dst[out.length] = EOS;
    return out.length + 1;
}

static u32 RoomOf(u8 *dst)
{
    return dst == gDisplayedStringBattle ? DISPLAYED_STRING_BATTLE_SIZE : GetStringRoom(dst);
}

void ExpandBattleTextBuffPlaceholders(const u8 *src, u8 *dst)
{
    TextOut out = {dst, RoomOf(dst), 0};
    // A text buffer is at most TEXT_BUFF_ARRAY_COUNT bytes; a byte past the
    // source's room reads as the end.
    u32 room = GetStringRoom(src);
    if (room > TEXT_BUFF_ARRAY_COUNT)
        room = TEXT_BUFF_ARRAY_COUNT;
    auto at = [&](u32 i) -> u8 { return i < room ? src[i] : B_BUFF_EOS; };
    u32 lastNumber = 0;
    u32 i = 1;
    while (at(i) != B_BUFF_EOS)
    {
        u8 kind = at(i);
        u16 word = (u16)(at(i + 1) | (at(i + 2) << 8));
        switch (kind)
        {
        case B_BUFF_NUMBER:
        {
            u8 size = at(i + 1);
            u8 digits = at(i + 2);
            if (size == 1)
                lastNumber = at(i + 3);
            else if (size == 2)
                lastNumber = (u32)(at(i + 3) | (at(i + 4) << 8));
            else if (size == 4)
                lastNumber = (u32)(at(i + 3) | (at(i + 4) << 8) | (at(i + 5) << 16) | ((u32)at(i + 6) << 24));
            u8 number[12];
            ConvertIntToDecimalStringN(number, (s32)lastNumber, STR_CONV_MODE_LEFT_ALIGN, digits);
            out.length = 0;
            PutText(out, number, sizeof(number));
            i += size + 3;
            break;
        }
        case B_BUFF_MOVE:
            if (word < MOVES_COUNT)
                PutText(out, gMoveNames[word], sizeof(gMoveNames[word]));
            i += 3;
            break;
        case B_BUFF_STAT:
            if (at(i + 1) < NUM_STAT_NAMES)
                PutText(out, gStatNamesTable[at(i + 1)], sizeof(gStatNamesTable[0]));
            i += 2;
            break;
        case B_BUFF_SPECIES:
        {
            u8 name[CRITTER_NAME_LENGTH + 1];
            GetSpeciesName(name, word);
            out.length = 0;
            PutText(out, name, sizeof(name));
            i += 3;
            break;
        }
        case B_BUFF_TYPE:
        case B_BUFF_FLAVOR:
        case B_BUFF_ABILITY:
            i += 2;
            break;
        default:   // string, nicknames, item
            i += 3;
            break;
        }
    }
    EndText(out);
}

// A text buffer: expanded through the scratch text when it holds entries,
// else the buffer's own text.
static void PutTextBuff(TextOut &out, const u8 *buff, u8 *scratch)
{
    if (buff[0] == B_BUFF_PLACEHOLDER_BEGIN)
    {
        ExpandBattleTextBuffPlaceholders(buff, scratch);
        PutText(out, scratch);
    }
    else
    {
        PutText(out, buff, TEXT_BUFF_ARRAY_COUNT);
    }
}

u32 BattleStringExpandPlaceholders(const u8 *src, u8 *dst)
{
    gBattleTextExpansions.count++;
    gBattleTextExpansions.lastSource = src;
    gBattleTextExpansions.lastDest = dst;
    TextOut out = {dst, RoomOf(dst), 0};
    TextReader in = ReadText(src);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        if (c != PLACEHOLDER_BEGIN)
        {
            PutByte(out, c);
            continue;
        }
        u8 code = NextTextByte(in);
        if (code == EOS)
            break;
        switch (code)
        {
        case B_TXT_BUFF1:
            PutTextBuff(out, gBattleTextBuff1, gStringVar1);
            break;
        case B_TXT_BUFF2:
            PutTextBuff(out, gBattleTextBuff2, gStringVar2);
            break;
        case B_TXT_COPY_VAR_1:
            PutText(out, gStringVar1);
            break;
        case B_TXT_COPY_VAR_2:
            PutText(out, gStringVar2);
            break;
        case B_TXT_COPY_VAR_3:
            PutText(out, gStringVar3);
            break;
        }
    }
    return EndText(out);
}

void BattleStringExpandPlaceholdersToDisplayedString(const u8 *src)
{
    BattleStringExpandPlaceholders(src, gDisplayedStringBattle);
}

// --- Battle windows ---

struct BattleWindowText
{
    u8 fillValue;
    u8 fontId;
    u8 x;
    u8 y;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 speed;
    u8 fgColor;
    u8 bgColor;
    u8 shadowColor;
};

static const BattleWindowText sTextOnWindowMsg = {0xFF, 2, 2, 2, 0, 2, 1, 1, 15, 6};
static const BattleWindowText sTextOnWindowYesNo = {0xEE, 2, 0, 2, 1, 2, 0, 13, 14, 15};

#define BATTLE_WINDOW_ID_MASK 0x3F

void BattlePutTextOnWindow(const u8 *text, u8 windowId)
{
    u8 window = windowId & BATTLE_WINDOW_ID_MASK;
    const BattleWindowText *style = window == B_WIN_MSG     ? &sTextOnWindowMsg
                                    : window == B_WIN_YESNO ? &sTextOnWindowYesNo
                                                            : nullptr;
    if (style == nullptr)
        return;
    bool keep = (windowId & B_WIN_NO_CLEAR_AND_COPY) != 0;
    if (!keep)
        FillWindowPixelBuffer(window, style->fillValue);

    bool link = (gBattleTypeFlags & BATTLE_TYPE_LINK) != 0;
    gTextFlags.useAlternateDownArrow = TRUE;
    gTextFlags.autoScroll = link || (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) != 0;
    u8 speed;
    if (window == B_WIN_MSG)
    {
        speed = link ? 1 : GetTextSpeedSetting();
        gTextFlags.canABSpeedUpPrint = TRUE;
    }
    else
    {
        speed = style->speed;
        gTextFlags.canABSpeedUpPrint = FALSE;
    }

    TextPrinterTemplate printer = {};
    printer.currentChar = text;
    printer.windowId = window;
    printer.fontId = style->fontId;
    printer.x = printer.currentX = style->x;
    printer.y = printer.currentY = style->y;
    printer.letterSpacing = style->letterSpacing;
    printer.lineSpacing = style->lineSpacing;
    printer.fgColor = style->fgColor;
    printer.bgColor = style->bgColor;
    printer.shadowColor = style->shadowColor;
    AddTextPrinter(&printer, speed, nullptr);
    if (!keep)
    {
        PutWindowTilemap(window);
        CopyWindowToVram(window, COPYWIN_FULL);
    }
}
