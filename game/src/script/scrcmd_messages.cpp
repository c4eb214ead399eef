// The script commands of messages, the button wait, questions, menus and
// pictures, the string buffers, and the money and coin windows.
#include "scrcmd_internal.h"

// --- Messages ---

// clang-format off
#define STD_STRING_LIST(X) \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) \
    X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28)
// clang-format on
#define STD_STRING_DATA(n) PC_ASSET_DATA(u8, gStdString_##n, STD_STRING_CAPACITY);
// The one list is expanded twice, for the strings and for the pointer table below, so entry n
// always points at string n. Its 29 entries, 0 to 28, have to agree with STD_STRINGS_COUNT.
STD_STRING_LIST(STD_STRING_DATA)
#define STD_STRING_PTR(n) gStdString_##n,
const u8 *const gStdStringPtrs[STD_STRINGS_COUNT] = {STD_STRING_LIST(STD_STRING_PTR)};
PC_ASSET_DATA(u8, sText_S, PLURAL_ENDING_CAPACITY);
PC_ASSET_DATA(u8, sText_IES, PLURAL_ENDING_CAPACITY);

#define ITEM_PLURAL_S 4
// Both ends of the range belong to it: items 133 and 174 take this ending too.
#define ITEM_FIRST_PLURAL_IES 133
#define ITEM_LAST_PLURAL_IES 174
#define QL_WAIT_BUTTON_POLLS 120
#define BRAILLE_LETTER_SPACING (-1)

// The context of the running button wait, kept here because the poll WaitForAorBPress takes no
// arguments.
static ScriptContext *sQuestLogScriptContextPtr;
u8 sQuestLogWaitButtonPressTimer;

// A text operand: the text at the address, or null after stopping the
// script when no end code lies inside the place the address names.
static const u8 *TextOperand(ScriptContext *ctx, PcAddr addr)
{
    const u8 *text = ScriptTextAt(addr);
    if (text == nullptr)
        ScriptRefuse(ctx, "text outside game data", addr);
    return text;
}

// A text operand where 0 stands for the text in the first local word.
static const u8 *TextOperandOrLocal(ScriptContext *ctx)
{
    PcAddr addr = ScriptReadWord(ctx);
    if (addr == 0)
        addr = ctx->data[0];
    return TextOperand(ctx, addr);
}

bool8 ScrCmd_message(ScriptContext *ctx)
{
    // A null text means that TextOperand has already stopped the script, so nothing is left to do.
    // Otherwise the command returns without waiting for the printing; that is what waitmessage is
    // for.
    if (const u8 *text = TextOperandOrLocal(ctx))
        ShowFieldMessage(text);
    return FALSE;
}

bool8 ScrCmd_messageautoscroll(ScriptContext *ctx)
{
    if (const u8 *text = TextOperandOrLocal(ctx))
        ShowFieldAutoScrollMessage(text);
    return FALSE;
}

bool8 ScrCmd_vmessage(ScriptContext *ctx)
{
    // The operand is turned into a real address first. A zero operand has no special meaning here,
    // unlike in ScrCmd_message.
    if (const u8 *text = TextOperand(ctx, ScriptVirtualAddress(ctx, ScriptReadWord(ctx))))
        ShowFieldMessage(text);
    return FALSE;
}

bool8 ScrCmd_waitmessage(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsFieldMessageBoxHidden);
    return TRUE;
}

bool8 ScrCmd_closemessage(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    return FALSE;
}

bool8 ScrCmd_signmsg(ScriptContext *ctx)
{
    (void)ctx;
    MsgSetSignpost();
    return FALSE;
}

bool8 ScrCmd_normalmsg(ScriptContext *ctx)
{
    (void)ctx;
    MsgSetNotSignpost();
    return FALSE;
}

bool8 ScrCmd_textcolor(ScriptContext *ctx)
{
    // The old colour has to be saved before it is overwritten. Only one step is remembered: after
    // two textcolor commands in a row the colour before the first is lost.
    gSpecialVar_PrevTextColor = gSpecialVar_TextColor;
    gSpecialVar_TextColor = ScriptReadByte(ctx);
    return FALSE;
}

bool8 ScrCmd_braillemessage(ScriptContext *ctx)
{
    const u8 *text = TextOperandOrLocal(ctx);
    if (text == nullptr)
        return FALSE;
    LoadStdWindowFrameGfx();
    DrawDialogueFrame(0, TRUE);
    AddTextPrinterParameterized(0, FONT_BRAILLE, text, 0, 1, 0, nullptr);
    return FALSE;
}

bool8 ScrCmd_getbraillestringwidth(ScriptContext *ctx)
{
    // The width goes to gSpecialVar_0x8004, not to the result variable, and nothing is written
    // when the text is refused.
    if (const u8 *text = TextOperandOrLocal(ctx))
        gSpecialVar_0x8004 = (u16)GetStringWidth(FONT_BRAILLE, text, BRAILLE_LETTER_SPACING);
    return FALSE;
}

bool8 ScrCmd_loadhelp(ScriptContext *ctx)
{
    const u8 *text = TextOperandOrLocal(ctx);
    if (text == nullptr)
        return FALSE;
    DrawHelpMessageWindowWithText(text);
    CopyWindowToVram(GetStartMenuWindowId(), COPYWIN_MAP);
    return FALSE;
}

bool8 ScrCmd_unloadhelp(ScriptContext *ctx)
{
    (void)ctx;
    DestroyHelpMessageWindow_();
    return FALSE;
}

// --- The button wait ---

static bool8 QuestLogPlaysBack(void)
{
    return QL_GetPlaybackState() == 1 || gQuestLogState == QL_STATE_PLAYBACK;
}

// Turns the keys of this frame into one input. The order of the tests is the priority: directions
// first, then L, R, Start, Select, A and B. The directions, R, Start and Select count while held;
// L, A and B need a new press.
u8 ScriptContext_GetQuestLogInput(void)
{
    u16 held = gMain.heldKeys;
    u16 pressed = gMain.newKeys;
    // A direction counts only if the player does not already face that way; otherwise the key
    // still held from walking up to a sign would dismiss its message at once. Facing 2 with Up
    // held and A newly pressed, this test fails and the result is QL_INPUT_A.
    if ((held & DPAD_UP) && gSpecialVar_Facing != 2)
        return QL_INPUT_UP;
    if ((held & DPAD_DOWN) && gSpecialVar_Facing != 1)
        return QL_INPUT_DOWN;
    if ((held & DPAD_LEFT) && gSpecialVar_Facing != 3)
        return QL_INPUT_LEFT;
    if ((held & DPAD_RIGHT) && gSpecialVar_Facing != 4)
        return QL_INPUT_RIGHT;
    if (pressed & L_BUTTON)
        return QL_INPUT_L;
    if (held & R_BUTTON)
        return QL_INPUT_R;
    if (held & START_BUTTON)
        return QL_INPUT_START;
    if (held & SELECT_BUTTON)
        return QL_INPUT_SELECT;
    if (pressed & A_BUTTON)
        return QL_INPUT_A;
    if (pressed & B_BUTTON)
        return QL_INPUT_B;
    return QL_INPUT_OFF;
}

// The byte at an address of the script places; 0 (no command that ends the
// script) when there is none.
static u8 ScriptByteAt(PcAddr addr)
{
    const u8 *p = static_cast<const u8 *>(PcPtrAtChecked(addr, 1));
    return p != nullptr ? *p : (u8)SCR_OP_nop;
}

// Looks one command ahead without moving the script. A return is followed through one stack level
// only: with depth 1 and stack[0] at a release, the answer is TRUE, but if stack[0] holds another
// return it is FALSE.
bool8 ScriptContext_NextCommandEndsScript(ScriptContext *ctx)
{
    if (ctx == nullptr)
        return FALSE;
    u8 next = ScriptByteAt(ScriptPtr(ctx));
    if (next == SCR_OP_return)
    {
        // A return with nothing on the stack ends the script: no command follows.
        if (ctx->stackDepth == 0 || ctx->stackDepth > SCRIPT_STACK_SIZE)
            return FALSE;
        // The top entry is at depth - 1; the test above keeps that index inside the stack.
        next = ScriptByteAt(ctx->stack[ctx->stackDepth - 1]);
    }
    return next == SCR_OP_releaseall || next == SCR_OP_release;
}

static bool8 WaitForAorBPress(void)
{
    // A new A or B press ends the wait here, before any input is looked up or registered.
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        return TRUE;
    // Other keys may dismiss the message only when the script is about to release the player. In
    // the middle of a script only A or B will do.
    if (ScriptContext_NextCommandEndsScript(sQuestLogScriptContextPtr))
    {
        u8 input = ScriptContext_GetQuestLogInput();
        RegisterQuestLogInput(input);
        // The input is registered even when it is QL_INPUT_OFF or a playback is running, but in
        // those cases it does not end the wait.
        if (input != QL_INPUT_OFF && gQuestLogState != QL_STATE_PLAYBACK)
        {
            ClearMsgBoxCancelableState();
            if (input == QL_INPUT_A || input == QL_INPUT_B)
            {
                ClearQuestLogInput();
                ClearQuestLogInputIsDpadFlag();
            }
            else
            {
                SetQuestLogInputIsDpadFlag();
            }
            return TRUE;
        }
    }
    // Outside playback there is no time limit: the poll answers FALSE until a key ends the wait.
    if (!QuestLogPlaysBack())
        return FALSE;
    // During playback the wait ends by itself. The 120th poll raises the timer from 119 to 120 and
    // answers TRUE. The counter stops there, so it can't wrap around.
    if (sQuestLogWaitButtonPressTimer < QL_WAIT_BUTTON_POLLS)
        sQuestLogWaitButtonPressTimer++;
    return sQuestLogWaitButtonPressTimer >= QL_WAIT_BUTTON_POLLS;
}

bool8 ScrCmd_waitbuttonpress(ScriptContext *ctx)
{
    sQuestLogScriptContextPtr = ctx;
    // Without this reset the next wait of a playback would find the timer still at its limit and
    // end on its first poll.
    if (QuestLogPlaysBack())
        sQuestLogWaitButtonPressTimer = 0;
    SetupNativeScript(ctx, WaitForAorBPress);
    return TRUE;
}

// --- Questions and pictures ---

// A menu that opened stops the global context until its task answers.
static bool8 WaitForMenu(bool8 opened)
{
    // No menu means no task that could start the context again, so stopping here would hang the
    // script. It goes on with the next command instead.
    if (!opened)
        return FALSE;
    ScriptContext_Stop();
    return TRUE;
}

bool8 ScrCmd_yesnobox(ScriptContext *ctx)
{
    // Two operand bytes that the menu does not take. They are read only to move the script past
    // them.
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_YesNo());
}

bool8 ScrCmd_multichoice(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_Multichoice(left, top, list, ignoreB));
}

bool8 ScrCmd_multichoicedefault(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 defaultChoice = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    // The last two arguments are swapped against the script, which stores the default choice
    // before ignoreB. The grid command below does the same with its columns.
    return WaitForMenu(ScriptMenu_MultichoiceWithDefault(left, top, list, ignoreB, defaultChoice));
}

bool8 ScrCmd_multichoicegrid(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 columns = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_MultichoiceGrid(left, top, list, ignoreB, columns));
}

bool8 ScrCmd_showcritterpic(ScriptContext *ctx)
{
    u16 species = VarGet(ScriptReadHalfword(ctx));
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    ScriptMenu_ShowCritterPic(species, x, y);
    // The cry starts together with the picture and the script goes on at once. The picture stays
    // until hidecritterpic.
    PlayCry_Script(species, 0);
    return FALSE;
}

bool8 ScrCmd_hidecritterpic(ScriptContext *ctx)
{
    ScrNativeFunc wait = ScriptMenu_HideCritterPic();
    // Null means there is nothing to wait for. Otherwise the returned function becomes the poll
    // that holds the script until the picture is gone.
    if (wait == nullptr)
        return FALSE;
    SetupNativeScript(ctx, wait);
    return TRUE;
}

// --- String buffers ---

static u8 *const sScriptStringVars[] = {gStringVar1, gStringVar2, gStringVar3};
// Has to match the number of buffers in the array above, since StringVarOperand relies on it as
// the bound of its index.
#define SCRIPT_STRING_VARS_COUNT 3

// The buffer of an index byte; null past the three.
static u8 *StringVarOperand(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    return index < SCRIPT_STRING_VARS_COUNT ? sScriptStringVars[index] : nullptr;
}

// A fixed-size name (no end code when it fills its entry) into a buffer.
static void CopyFixedName(u8 *dest, const u8 *name, u32 size)
{
    u32 room = GetStringRoom(dest);
    u32 n = 0;
    // The test n + 1 < room keeps one byte for the end code: with room for 4, at most 3 characters
    // are copied and EOS lands in dest[3]. The size limit stops names that fill their entry and so
    // have no end code.
    for (; n < size && n + 1 < room && name[n] != EOS; n++)
        dest[n] = name[n];
    dest[n] = EOS;
}

static void CopySpeciesName(u8 *dest, u32 species)
{
    // An unknown species gives an empty string, so a message never shows what an earlier command
    // left in the buffer.
    if (species < NUM_SPECIES_NAMES)
        CopyFixedName(dest, gSpeciesNames[species], sizeof(SpeciesName));
    else
        dest[0] = EOS;
}

bool8 ScrCmd_bufferspeciesname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 species = VarGet(ScriptReadHalfword(ctx));
    // The buffer is tested only after all operands are read. A bad index then costs just this
    // command's output, not the script's position. The other buffer commands keep to the same
    // order.
    if (dest != nullptr)
        CopySpeciesName(dest, species);
    return FALSE;
}

bool8 ScrCmd_bufferleadcritterspeciesname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    if (dest != nullptr)
        CopySpeciesName(dest, GetCritterData2(&gPlayerParty[GetLeadCritterIndex()], CRITTER_FIELD_SPECIES, nullptr));
    return FALSE;
}

bool8 ScrCmd_bufferpartycritternick(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    if (slot >= PARTY_SIZE)
    {
        dest[0] = EOS;
        return FALSE;
    }
    // The nickname is written straight into the buffer, and the next call then works on it in
    // place, so the two can't be swapped.
    GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_NICKNAME, dest);
    StringGet_Nickname(dest);
    return FALSE;
}

bool8 ScrCmd_bufferitemname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        CopyItemName(item, dest);
    return FALSE;
}

bool8 ScrCmd_bufferitemnameplural(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u16 count = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    CopyItemName(item, dest);
    // The plain name is already in the buffer, so a count of 0 or 1 just leaves it there.
    if (count < 2)
        return FALSE;
    if (item == ITEM_PLURAL_S)
    {
        StringAppend(dest, sText_S);
    }
    else if (item >= ITEM_FIRST_PLURAL_IES && item <= ITEM_LAST_PLURAL_IES)
    {
        u16 length = StringLength(dest);
        // An empty name has no last letter to replace; length - 1 would point in front of the
        // buffer.
        if (length != 0)
        {
            // Ends the string one letter earlier, so that the new ending replaces the last letter.
            // A five-letter name keeps four letters and the ending begins at index 4.
            dest[length - 1] = EOS;
            StringAppend(dest, sText_IES);
        }
    }
    return FALSE;
}

bool8 ScrCmd_buffermovename(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 move = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    if (move < MOVES_COUNT)
        CopyFixedName(dest, gMoveNames[move], sizeof(MoveName));
    else
        dest[0] = EOS;
    return FALSE;
}

bool8 ScrCmd_buffernumberstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 number = VarGet(ScriptReadHalfword(ctx));
    // The width is the number's own digit count, so nothing is padded or cut off: 1250 is written
    // with a width of 4.
    if (dest != nullptr)
        ConvertIntToDecimalStringN(dest, number, STR_CONV_MODE_LEFT_ALIGN, CountDigits(number));
    return FALSE;
}

bool8 ScrCmd_bufferstdstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 index = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    if (index < STD_STRINGS_COUNT)
        StringCopy(dest, gStdStringPtrs[index]);
    else
        dest[0] = EOS;
    return FALSE;
}

bool8 ScrCmd_bufferstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    // The text is checked even when the index names no buffer, so a bad address stops the script
    // in either case.
    const u8 *text = TextOperand(ctx, ScriptReadWord(ctx));
    if (dest != nullptr && text != nullptr)
        StringCopy(dest, text);
    return FALSE;
}

bool8 ScrCmd_vbufferstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    const u8 *text = TextOperand(ctx, ScriptVirtualAddress(ctx, ScriptReadWord(ctx)));
    if (dest != nullptr && text != nullptr)
        StringCopy(dest, text);
    return FALSE;
}

bool8 ScrCmd_vbuffermessage(ScriptContext *ctx)
{
    // Fills in the placeholders and leaves the message in gStringVar4 without showing it. Buffers
    // that the text refers to have to be filled beforehand.
    if (const u8 *text = TextOperand(ctx, ScriptVirtualAddress(ctx, ScriptReadWord(ctx))))
        StringExpandPlaceholders(gStringVar4, text);
    return FALSE;
}

bool8 ScrCmd_bufferboxname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 box = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    // The range is tested before the cast, since box 256 would otherwise become 0 and give the
    // first box's name.
    const u8 *name = box <= 0xFF ? GetBoxNamePtr((u8)box) : nullptr;
    if (name != nullptr)
        CopyFixedName(dest, name, BOX_NAME_LENGTH + 1);
    else
        dest[0] = EOS;
    return FALSE;
}

// --- Money and coins ---

bool8 ScrCmd_showmoneybox(ScriptContext *ctx)
{
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    u8 ignore = ScriptReadByte(ctx);
    // A nonzero third byte skips the box altogether, and then QL_AvoidDisplay is not called
    // either, because the condition stops at its first part.
    if (ignore == 0 && !QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        DrawMoneyBox(GetMoney(&gSaveBlock1Ptr->money), x, y);
    return FALSE;
}

bool8 ScrCmd_hidemoneybox(ScriptContext *ctx)
{
    (void)ctx;
    HideMoneyBox();
    return FALSE;
}

bool8 ScrCmd_updatemoneybox(ScriptContext *ctx)
{
    // The first two bytes are skipped because the open box keeps its place. The third decides, as
    // in showmoneybox: only 0 updates the amount.
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    if (ScriptReadByte(ctx) == 0)
        ChangeAmountInMoneyBox(GetMoney(&gSaveBlock1Ptr->money));
    return FALSE;
}

bool8 ScrCmd_showcoinsbox(ScriptContext *ctx)
{
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    // The coin window has no third operand byte to suppress it, so reading one here would swallow
    // the start of the next command.
    if (!QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        ShowCoinsWindow(GetCoins(), x, y);
    return FALSE;
}

bool8 ScrCmd_hidecoinsbox(ScriptContext *ctx)
{
    // Both bytes are dropped: the call below takes no position, but the script still carries one.
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    HideCoinsWindow();
    return FALSE;
}

bool8 ScrCmd_updatecoinsbox(ScriptContext *ctx)
{
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    PrintCoinsString(GetCoins());
    return FALSE;
}
