// The script commands of the bag, money and coins, and the shops and the
// game corner.
#include "scrcmd_internal.h"

// --- Items, money and coins ---

// An item command's item and its count cut to 8 bits.
static void ReadItemAndCount8(ScriptContext *ctx, u16 *item, u8 *count)
{
    *item = VarGet(ScriptReadHalfword(ctx));
    *count = (u8)VarGet(ScriptReadHalfword(ctx));
}

bool8 ScrCmd_additem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    // A failed add does not stop the script. The answer is left in the result variable, and the
    // script has to test it.
    gSpecialVar_Result = AddBagItem(item, count);
    TrySetObtainedItemQuestLogEvent(item);
    return FALSE;
}

bool8 ScrCmd_removeitem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = RemoveBagItem(item, count);
    return FALSE;
}

bool8 ScrCmd_checkitemspace(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = CheckBagHasSpace(item, count);
    return FALSE;
}

bool8 ScrCmd_checkitem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = CheckBagHasItem(item, count);
    return FALSE;
}

bool8 ScrCmd_checkitemtype(ScriptContext *ctx)
{
    gSpecialVar_Result = GetPocketByItemId(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

bool8 ScrCmd_addpcitem(ScriptContext *ctx)
{
    u16 item = VarGet(ScriptReadHalfword(ctx));
    // The PC commands keep the full 16-bit count. A count of 300 stays 300 here, while
    // ReadItemAndCount8 would make it 44.
    u16 count = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result = AddPCItem(item, count);
    return FALSE;
}

bool8 ScrCmd_checkpcitem(ScriptContext *ctx)
{
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u16 count = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result = CheckPCHasItem(item, count);
    return FALSE;
}

bool8 ScrCmd_addmoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    // The amount counts only when this trailing byte is 0. The byte is read in the condition
    // itself, so it is consumed either way. The amount is a plain 32-bit number and can't come
    // from a variable.
    if (ScriptReadByte(ctx) == 0)
        AddMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

bool8 ScrCmd_removemoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    if (ScriptReadByte(ctx) == 0)
        RemoveMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

bool8 ScrCmd_checkmoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    // With a nonzero byte the result variable is not written and still holds the answer of an
    // earlier command.
    if (ScriptReadByte(ctx) == 0)
        gSpecialVar_Result = IsEnoughMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

bool8 ScrCmd_checkcoins(ScriptContext *ctx)
{
    // The operand names the variable that receives the coins, so gSpecialVar_Result is left alone.
    // An id without a variable does nothing.
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    if (var != nullptr)
        *var = GetCoins();
    return FALSE;
}

// The coin commands answer 0 on success and 1 on failure.
bool8 ScrCmd_addcoins(ScriptContext *ctx)
{
    gSpecialVar_Result = AddCoins(VarGet(ScriptReadHalfword(ctx))) == TRUE ? 0 : 1;
    return FALSE;
}

bool8 ScrCmd_removecoins(ScriptContext *ctx)
{
    // The sense is the reverse of the item commands, which pass the called function's answer on
    // unchanged; a script can't use the same test for both.
    gSpecialVar_Result = RemoveCoins(VarGet(ScriptReadHalfword(ctx))) == TRUE ? 0 : 1;
    return FALSE;
}

// --- Shops and the game corner ---

bool8 ScrCmd_crittermart(ScriptContext *ctx)
{
    CreateCrittermartMenu(ScriptReadWord(ctx));
    // The menu outlives this command, so the context is stopped as well as yielded. Otherwise the
    // commands after the shop would run while it is still open. The two decoration shops follow
    // the same pattern.
    ScriptContext_Stop();
    return TRUE;
}

bool8 ScrCmd_crittermartdecoration(ScriptContext *ctx)
{
    CreateDecorationShop1Menu(ScriptReadWord(ctx));
    ScriptContext_Stop();
    return TRUE;
}

bool8 ScrCmd_crittermartdecoration2(ScriptContext *ctx)
{
    CreateDecorationShop2Menu(ScriptReadWord(ctx));
    ScriptContext_Stop();
    return TRUE;
}

bool8 ScrCmd_playslotmachine(ScriptContext *ctx)
{
    // The callback is what brings the player back to the field and lets the stopped script
    // continue, so it belongs with the stop below. The machine's number is cut to 8 bits.
    PlaySlotMachine((u8)VarGet(ScriptReadHalfword(ctx)), CB2_ReturnToFieldContinueScriptPlayMapMusic);
    ScriptContext_Stop();
    return TRUE;
}
