// The script command table and the commands of control flow, native
// functions and specials, local words, variables, compares, flags, waits,
// the RAM script, items, money and coins, creatures, battles and shops, and
// messages, the button wait, menus, pictures, string buffers, the money and
// coin windows, and the field's commands: objects, locks, sound and music,
// the screen, flash, weather and map, warps, doors and field effects.
#include "script/scrcmd.h"

#include "battle/battle_main.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "field/weather_choice.h"
#include "constants/field.h"
#include "frontend/map_preview_screen.h"
#include "gfx/palette.h"
#include "overworld/avatar_sequences.h"
#include "overworld/field_door.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_tasks.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "system/map_music.h"
#include "battle/battle_setup.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/coins.h"
#include "item/item.h"
#include "item/money.h"
#include "item/shop.h"
#include "multiplayer/mystery_event_script.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script_critter_util.h"
#include "script/script_menu.h"
#include "script/slot_machine.h"
#include "script/specials.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Acts when the entry for (condition, comparison result) is 1.
#define CONDITION_COUNT 6
static const u8 sScriptConditionTable[CONDITION_COUNT][3] = {
    {1, 0, 0},   // less
    {0, 1, 0},   // equal
    {0, 0, 1},   // greater
    {1, 1, 0},   // less or equal
    {0, 1, 1},   // greater or equal
    {1, 0, 1},   // not equal
};

PC_ASSET_DATA(PcAddr, gStdScripts, STD_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gStdScripts, 0, 4);

u8 Compare(u16 a, u16 b)
{
    return a < b ? 0 : a == b ? 1
                              : 2;
}

static u8 Compare32(u32 a, u32 b)
{
    return a < b ? 0 : a == b ? 1
                              : 2;
}

static bool8 ConditionHolds(const ScriptContext *ctx, u8 condition)
{
    return condition < CONDITION_COUNT && ctx->comparisonResult < 3 &&
           sScriptConditionTable[condition][ctx->comparisonResult] == 1;
}

// A local word by index: indexes past the four words read 0 and take no write.
static u32 LocalGet(const ScriptContext *ctx, u8 index)
{
    return index < SCRIPT_LOCAL_WORDS ? ctx->data[index] : 0;
}

static void LocalSet(ScriptContext *ctx, u8 index, u32 value)
{
    if (index < SCRIPT_LOCAL_WORDS)
        ctx->data[index] = value;
}

// A v operand's variable: ids naming no variable read 0 and take no write.
static u16 VarOperandGet(u16 id)
{
    u16 *var = GetVarPointer(id);
    return var != nullptr ? *var : 0;
}

// The byte of a registered variable at a memory operand, or null after
// stopping the script: byte code reads and writes the program's memory only
// inside the variables the game registers (PC_GAME_VAR).
static const u8 *ReadableByte(ScriptContext *ctx, PcAddr addr)
{
    const u8 *p = static_cast<const u8 *>(PcVariableAt(addr, 1));
    if (p == nullptr)
        ScriptRefuse(ctx, "read outside the registered variables", addr);
    return p;
}

static u8 *WritableByte(ScriptContext *ctx, PcAddr addr)
{
    if (ctx->inCopy)
    {
        ScriptRefuse(ctx, "write from a saved script", addr);
        return nullptr;
    }
    u8 *p = static_cast<u8 *>(PcVariableAt(addr, 1));
    if (p == nullptr)
        ScriptRefuse(ctx, "write outside the registered variables", addr);
    return p;
}

static ScrNativeFunc NativeAt(ScriptContext *ctx, PcAddr addr)
{
    if (ctx->inCopy)
    {
        ScriptRefuse(ctx, "native function from a saved script", addr);
        return nullptr;
    }
    ScrNativeFunc fn = PcGameFuncAs<ScrNativeFunc>(addr);
    if (fn == nullptr)
        ScriptRefuse(ctx, "unregistered native function", addr);
    return fn;
}

// Consumes a command's operands as its kinds say; value-or-variable
// operands are resolved (and so seen by the quest log) as the command would.
static bool8 SkipOperands(ScriptContext *ctx, const char *kinds)
{
    for (; *kinds != '\0'; kinds++)
    {
        switch (*kinds)
        {
        case 'b':
            ScriptReadByte(ctx);
            break;
        case 'x':
            VarGet(ScriptReadHalfword(ctx));
            break;
        case 'h':
        case 'v':
            ScriptReadHalfword(ctx);
            break;
        default:
            ScriptReadWord(ctx);
            break;
        }
    }
    return FALSE;
}

// --- Control flow ---

static bool8 ScrCmd_nop(ScriptContext *ctx)
{
    (void)ctx;
    return FALSE;
}

static bool8 ScrCmd_nop1(ScriptContext *ctx)
{
    (void)ctx;
    return FALSE;
}

static bool8 ScrCmd_end(ScriptContext *ctx)
{
    StopScript(ctx);
    return FALSE;
}

static bool8 ScrCmd_return(ScriptContext *ctx)
{
    ScriptReturn(ctx);
    return FALSE;
}

static bool8 ScrCmd_call(ScriptContext *ctx)
{
    ScriptCall(ctx, ScriptReadWord(ctx));
    return FALSE;
}

static bool8 ScrCmd_goto(ScriptContext *ctx)
{
    ScriptJump(ctx, ScriptReadWord(ctx));
    return FALSE;
}

static bool8 ScrCmd_goto_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    PcAddr target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptJump(ctx, target);
    return FALSE;
}

static bool8 ScrCmd_call_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    PcAddr target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptCall(ctx, target);
    return FALSE;
}

static PcAddr StdScript(u8 index)
{
    return index < STD_SCRIPTS_COUNT ? gStdScripts[index] : 0;
}

static bool8 ScrCmd_gotostd(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (index < STD_SCRIPTS_COUNT)
        ScriptJump(ctx, StdScript(index));
    return FALSE;
}

static bool8 ScrCmd_callstd(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (index < STD_SCRIPTS_COUNT)
        ScriptCall(ctx, StdScript(index));
    return FALSE;
}

static bool8 ScrCmd_gotostd_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u8 index = ScriptReadByte(ctx);
    if (ConditionHolds(ctx, condition) && index < STD_SCRIPTS_COUNT)
        ScriptJump(ctx, StdScript(index));
    return FALSE;
}

static bool8 ScrCmd_callstd_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u8 index = ScriptReadByte(ctx);
    if (ConditionHolds(ctx, condition) && index < STD_SCRIPTS_COUNT)
        ScriptCall(ctx, StdScript(index));
    return FALSE;
}

static bool8 ScrCmd_returnram(ScriptContext *ctx)
{
    ScriptJump(ctx, gRamScriptRetAddr);
    return FALSE;
}

static bool8 ScrCmd_endram(ScriptContext *ctx)
{
    ClearRamScript();
    StopScript(ctx);
    return TRUE;
}

static bool8 ScrCmd_trywondercardscript(ScriptContext *ctx)
{
    PcAddr script = GetSavedRamScriptIfValid();
    if (script != 0)
    {
        gRamScriptRetAddr = ScriptPtr(ctx);
        ScriptJump(ctx, script);
    }
    return FALSE;
}

static bool8 ScrCmd_setmysteryeventstatus(ScriptContext *ctx)
{
    SetMysteryEventScriptStatus(ScriptReadByte(ctx));
    return FALSE;
}

static bool8 ScrCmd_setvaddress(ScriptContext *ctx)
{
    PcAddr opcode = ScriptPtr(ctx) - 1;
    u32 address = ScriptReadWord(ctx);
    ctx->addressOffset = (s32)(address - opcode);
    return FALSE;
}

static PcAddr Virtual(const ScriptContext *ctx, u32 target)
{
    return target - (u32)ctx->addressOffset;
}

static bool8 ScrCmd_vgoto(ScriptContext *ctx)
{
    ScriptJump(ctx, Virtual(ctx, ScriptReadWord(ctx)));
    return FALSE;
}

static bool8 ScrCmd_vcall(ScriptContext *ctx)
{
    ScriptCall(ctx, Virtual(ctx, ScriptReadWord(ctx)));
    return FALSE;
}

static bool8 ScrCmd_vgoto_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u32 target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptJump(ctx, Virtual(ctx, target));
    return FALSE;
}

static bool8 ScrCmd_vcall_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u32 target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptCall(ctx, Virtual(ctx, target));
    return FALSE;
}

// --- Native functions, specials and waits ---

static bool8 ScrCmd_callnative(ScriptContext *ctx)
{
    if (ScrNativeFunc fn = NativeAt(ctx, ScriptReadWord(ctx)))
        fn();
    return FALSE;
}

static bool8 ScrCmd_gotonative(ScriptContext *ctx)
{
    ScrNativeFunc fn = NativeAt(ctx, ScriptReadWord(ctx));
    if (fn == nullptr)
        return FALSE;
    SetupNativeScript(ctx, fn);
    return TRUE;
}

static bool8 ScrCmd_special(ScriptContext *ctx)
{
    u16 index = ScriptReadHalfword(ctx);
    if (index < SPECIALS_COUNT)
        gSpecials[index]();
    return FALSE;
}

static bool8 ScrCmd_specialvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 index = ScriptReadHalfword(ctx);
    if (index < SPECIALS_COUNT)
    {
        u16 result = gSpecials[index]();
        if (var != nullptr)
            *var = result;
    }
    return FALSE;
}

static bool8 ScrCmd_waitstate(ScriptContext *ctx)
{
    (void)ctx;
    ScriptContext_Stop();
    return TRUE;
}

// The delay's wait: counts the running context's pause down once a step.
static bool8 RunPauseTimer(void)
{
    ScriptContext *ctx = ScriptRunningContext();
    if (ctx == nullptr)
        return TRUE;
    ctx->pauseCounter--;
    return ctx->pauseCounter == 0;
}

static bool8 ScrCmd_delay(ScriptContext *ctx)
{
    ctx->pauseCounter = ScriptReadHalfword(ctx);
    SetupNativeScript(ctx, RunPauseTimer);
    return TRUE;
}

// --- Local words ---

static bool8 ScrCmd_loadword(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    LocalSet(ctx, index, ScriptReadWord(ctx));
    return FALSE;
}

static bool8 ScrCmd_loadbyte(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    LocalSet(ctx, index, ScriptReadByte(ctx));
    return FALSE;
}

static bool8 ScrCmd_setptr(ScriptContext *ctx)
{
    u8 value = ScriptReadByte(ctx);
    if (u8 *dest = WritableByte(ctx, ScriptReadWord(ctx)))
        *dest = value;
    return FALSE;
}

static bool8 ScrCmd_loadbytefromptr(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (const u8 *src = ReadableByte(ctx, ScriptReadWord(ctx)))
        LocalSet(ctx, index, *src);
    return FALSE;
}

static bool8 ScrCmd_setptrbyte(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (u8 *dest = WritableByte(ctx, ScriptReadWord(ctx)))
        *dest = (u8)LocalGet(ctx, index);
    return FALSE;
}

static bool8 ScrCmd_copylocal(ScriptContext *ctx)
{
    u8 dest = ScriptReadByte(ctx);
    LocalSet(ctx, dest, LocalGet(ctx, ScriptReadByte(ctx)));
    return FALSE;
}

static bool8 ScrCmd_copybyte(ScriptContext *ctx)
{
    PcAddr destAddr = ScriptReadWord(ctx);
    PcAddr srcAddr = ScriptReadWord(ctx);
    u8 *dest = WritableByte(ctx, destAddr);
    if (dest == nullptr)
        return FALSE;
    if (const u8 *src = ReadableByte(ctx, srcAddr))
        *dest = *src;
    return FALSE;
}

// --- Variables ---

static bool8 ScrCmd_setvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = ScriptReadHalfword(ctx);
    if (var != nullptr)
        *var = value;
    return FALSE;
}

static bool8 ScrCmd_addvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = ScriptReadHalfword(ctx);
    if (var != nullptr)
        *var = (u16)(*var + value);
    return FALSE;
}

static bool8 ScrCmd_subvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = VarGet(ScriptReadHalfword(ctx));
    if (var != nullptr)
        *var = (u16)(*var - value);
    return FALSE;
}

static bool8 ScrCmd_copyvar(ScriptContext *ctx)
{
    u16 *dest = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = VarOperandGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        *dest = value;
    return FALSE;
}

static bool8 ScrCmd_setorcopyvar(ScriptContext *ctx)
{
    u16 *dest = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        *dest = value;
    return FALSE;
}

static bool8 ScrCmd_random(ScriptContext *ctx)
{
    u16 limit = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result = limit != 0 ? (u16)(Random() % limit) : 0;
    return FALSE;
}

static bool8 ScrCmd_gettime(ScriptContext *ctx)
{
    (void)ctx;
    gSpecialVar_0x8000 = 0;
    gSpecialVar_0x8001 = 0;
    gSpecialVar_0x8002 = 0;
    return FALSE;
}

// --- Compares ---

static bool8 ScrCmd_compare_local_to_local(ScriptContext *ctx)
{
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    u8 b = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

static bool8 ScrCmd_compare_local_to_value(ScriptContext *ctx)
{
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    u8 b = ScriptReadByte(ctx);
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

static bool8 ScrCmd_compare_local_to_ptr(ScriptContext *ctx)
{
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    if (const u8 *b = ReadableByte(ctx, ScriptReadWord(ctx)))
        ctx->comparisonResult = Compare(a, *b);
    return FALSE;
}

static bool8 ScrCmd_compare_ptr_to_local(ScriptContext *ctx)
{
    PcAddr addr = ScriptReadWord(ctx);
    u8 b = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    if (const u8 *a = ReadableByte(ctx, addr))
        ctx->comparisonResult = Compare(*a, b);
    return FALSE;
}

static bool8 ScrCmd_compare_ptr_to_value(ScriptContext *ctx)
{
    PcAddr addr = ScriptReadWord(ctx);
    u8 b = ScriptReadByte(ctx);
    if (const u8 *a = ReadableByte(ctx, addr))
        ctx->comparisonResult = Compare(*a, b);
    return FALSE;
}

static bool8 ScrCmd_compare_ptr_to_ptr(ScriptContext *ctx)
{
    PcAddr addrA = ScriptReadWord(ctx);
    PcAddr addrB = ScriptReadWord(ctx);
    const u8 *a = ReadableByte(ctx, addrA);
    if (a == nullptr)
        return FALSE;
    if (const u8 *b = ReadableByte(ctx, addrB))
        ctx->comparisonResult = Compare(*a, *b);
    return FALSE;
}

static bool8 ScrCmd_compare_var_to_value(ScriptContext *ctx)
{
    u16 a = VarOperandGet(ScriptReadHalfword(ctx));
    u16 b = ScriptReadHalfword(ctx);
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

static bool8 ScrCmd_compare_var_to_var(ScriptContext *ctx)
{
    u16 a = VarOperandGet(ScriptReadHalfword(ctx));
    u16 b = VarOperandGet(ScriptReadHalfword(ctx));
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

static bool8 ScrCmd_comparestat(ScriptContext *ctx)
{
    u8 stat = ScriptReadByte(ctx);
    u32 value = ScriptReadWord(ctx);
    ctx->comparisonResult = Compare32(GetGameStat(stat), value);
    return FALSE;
}

// --- Flags and statistics ---

static bool8 ScrCmd_setflag(ScriptContext *ctx)
{
    FlagSet(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 ScrCmd_clearflag(ScriptContext *ctx)
{
    FlagClear(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 ScrCmd_checkflag(ScriptContext *ctx)
{
    ctx->comparisonResult = FlagGet(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 ScrCmd_incrementgamestat(ScriptContext *ctx)
{
    IncrementGameStat(ScriptReadByte(ctx));
    return FALSE;
}

// --- Items, money and coins ---

// An item command's item and its count cut to 8 bits.
static void ReadItemAndCount8(ScriptContext *ctx, u16 *item, u8 *count)
{
    *item = VarGet(ScriptReadHalfword(ctx));
    *count = (u8)VarGet(ScriptReadHalfword(ctx));
}

static bool8 ScrCmd_additem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = AddBagItem(item, count);
    TrySetObtainedItemQuestLogEvent(item);
    return FALSE;
}

static bool8 ScrCmd_removeitem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = RemoveBagItem(item, count);
    return FALSE;
}

static bool8 ScrCmd_checkitemspace(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = CheckBagHasSpace(item, count);
    return FALSE;
}

static bool8 ScrCmd_checkitem(ScriptContext *ctx)
{
    u16 item;
    u8 count;
    ReadItemAndCount8(ctx, &item, &count);
    gSpecialVar_Result = CheckBagHasItem(item, count);
    return FALSE;
}

static bool8 ScrCmd_checkitemtype(ScriptContext *ctx)
{
    gSpecialVar_Result = GetPocketByItemId(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

static bool8 ScrCmd_addpcitem(ScriptContext *ctx)
{
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u16 count = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result = AddPCItem(item, count);
    return FALSE;
}

static bool8 ScrCmd_checkpcitem(ScriptContext *ctx)
{
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u16 count = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result = CheckPCHasItem(item, count);
    return FALSE;
}

static bool8 ScrCmd_addmoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    if (ScriptReadByte(ctx) == 0)
        AddMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

static bool8 ScrCmd_removemoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    if (ScriptReadByte(ctx) == 0)
        RemoveMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

static bool8 ScrCmd_checkmoney(ScriptContext *ctx)
{
    u32 amount = ScriptReadWord(ctx);
    if (ScriptReadByte(ctx) == 0)
        gSpecialVar_Result = IsEnoughMoney(&gSaveBlock1Ptr->money, amount);
    return FALSE;
}

static bool8 ScrCmd_checkcoins(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    if (var != nullptr)
        *var = GetCoins();
    return FALSE;
}

// The coin commands answer 0 on success and 1 on failure.
static bool8 ScrCmd_addcoins(ScriptContext *ctx)
{
    gSpecialVar_Result = AddCoins(VarGet(ScriptReadHalfword(ctx))) == TRUE ? 0 : 1;
    return FALSE;
}

static bool8 ScrCmd_removecoins(ScriptContext *ctx)
{
    gSpecialVar_Result = RemoveCoins(VarGet(ScriptReadHalfword(ctx))) == TRUE ? 0 : 1;
    return FALSE;
}

// --- Creatures ---

static bool8 ScrCmd_getpartysize(ScriptContext *ctx)
{
    (void)ctx;
    gSpecialVar_Result = CalculatePlayerPartyCount();
    return FALSE;
}

static bool8 ScrCmd_givecritter(ScriptContext *ctx)
{
    u16 species = VarGet(ScriptReadHalfword(ctx));
    u8 level = ScriptReadByte(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u32 unused1 = ScriptReadWord(ctx);
    u32 unused2 = ScriptReadWord(ctx);
    u8 unused3 = ScriptReadByte(ctx);
    gSpecialVar_Result = ScriptGiveCritter(species, level, item, unused1, unused2, unused3);
    return FALSE;
}

static bool8 ScrCmd_giveegg(ScriptContext *ctx)
{
    gSpecialVar_Result = ScriptGiveEgg(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

static bool8 ScrCmd_setcrittermove(ScriptContext *ctx)
{
    u8 slot = ScriptReadByte(ctx);
    u8 moveSlot = ScriptReadByte(ctx);
    u16 move = ScriptReadHalfword(ctx);
    ScriptSetCritterMoveSlot(slot, move, moveSlot);
    return FALSE;
}

// The first party creature, before the first empty slot, that is no egg and
// knows the move: its slot and species; else the result stays PARTY_SIZE.
static bool8 ScrCmd_checkpartymove(ScriptContext *ctx)
{
    u16 move = ScriptReadHalfword(ctx);
    gSpecialVar_Result = PARTY_SIZE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr);
        if (species == 0)
            break;
        if (!GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, nullptr) &&
            CritterKnowsMove(&gPlayerParty[i], move) == TRUE)
        {
            gSpecialVar_Result = i;
            gSpecialVar_0x8004 = species;
            break;
        }
    }
    return FALSE;
}

static bool8 ScrCmd_setcrittermetlocation(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    u8 location = ScriptReadByte(ctx);
    if (slot < PARTY_SIZE)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MET_LOCATION, &location);
    return FALSE;
}

// Slots past the party do nothing (the check answers 0).
static bool8 ScrCmd_setcrittermodernfatefulencounter(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    u8 fateful = TRUE;
    if (slot < PARTY_SIZE)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, &fateful);
    return FALSE;
}

static bool8 ScrCmd_checkcrittermodernfatefulencounter(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    gSpecialVar_Result =
        slot < PARTY_SIZE
            ? (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr)
            : 0;
    return FALSE;
}

static bool8 ScrCmd_checkplayergender(ScriptContext *ctx)
{
    (void)ctx;
    gSpecialVar_Result = gSaveBlock2Ptr->playerGender;
    return FALSE;
}

// --- Battles ---

// Decodes the mode and its operands and continues at the mode's script; an
// operand run or a text outside game data stops the script.
static bool8 ScrCmd_trainerbattle(ScriptContext *ctx)
{
    PcAddr operands = ScriptPtr(ctx);
    PcAddr next = BattleSetup_ConfigureTrainerBattle(operands);
    if (next == 0)
    {
        ScriptRefuse(ctx, "trainer battle operands outside game data", operands);
        return FALSE;
    }
    PcAddr badText = BattleSetup_FirstUnreadableText();
    if (badText != 0)
    {
        ScriptRefuse(ctx, "text outside game data", badText);
        return FALSE;
    }
    ScriptJump(ctx, next);
    return FALSE;
}

static bool8 ScrCmd_dotrainerbattle(ScriptContext *ctx)
{
    (void)ctx;
    StartTrainerBattle();
    return TRUE;
}

static bool8 ScrCmd_gotopostbattlescript(ScriptContext *ctx)
{
    ScriptJump(ctx, BattleSetup_GetScriptAddrAfterBattle());
    return FALSE;
}

static bool8 ScrCmd_gotobeatenscript(ScriptContext *ctx)
{
    ScriptJump(ctx, BattleSetup_GetTrainerPostBattleScript());
    return FALSE;
}

static bool8 ScrCmd_checktrainerflag(ScriptContext *ctx)
{
    ctx->comparisonResult = HasTrainerBeenFought(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

static bool8 ScrCmd_settrainerflag(ScriptContext *ctx)
{
    SetTrainerFlag(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

static bool8 ScrCmd_cleartrainerflag(ScriptContext *ctx)
{
    ClearTrainerFlag(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

static bool8 ScrCmd_setwildbattle(ScriptContext *ctx)
{
    u16 species = ScriptReadHalfword(ctx);
    u8 level = ScriptReadByte(ctx);
    u16 item = ScriptReadHalfword(ctx);
    CreateScriptedWildCritter(species, level, item);
    return FALSE;
}

static bool8 ScrCmd_dowildbattle(ScriptContext *ctx)
{
    (void)ctx;
    StartScriptedWildBattle();
    ScriptContext_Stop();
    return TRUE;
}

// --- Shops and the game corner ---

static bool8 ScrCmd_crittermart(ScriptContext *ctx)
{
    CreateCrittermartMenu(ScriptReadWord(ctx));
    ScriptContext_Stop();
    return TRUE;
}

static bool8 ScrCmd_crittermartdecoration(ScriptContext *ctx)
{
    CreateDecorationShop1Menu(ScriptReadWord(ctx));
    ScriptContext_Stop();
    return TRUE;
}

static bool8 ScrCmd_crittermartdecoration2(ScriptContext *ctx)
{
    CreateDecorationShop2Menu(ScriptReadWord(ctx));
    ScriptContext_Stop();
    return TRUE;
}

static bool8 ScrCmd_playslotmachine(ScriptContext *ctx)
{
    PlaySlotMachine((u8)VarGet(ScriptReadHalfword(ctx)), CB2_ReturnToFieldContinueScriptPlayMapMusic);
    ScriptContext_Stop();
    return TRUE;
}

// --- Messages ---

// clang-format off
#define STD_STRING_LIST(X) \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) \
    X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28)
// clang-format on
#define STD_STRING_DATA(n) PC_ASSET_DATA(u8, gStdString_##n, STD_STRING_CAPACITY);
STD_STRING_LIST(STD_STRING_DATA)
#define STD_STRING_PTR(n) gStdString_##n,
const u8 *const gStdStringPtrs[STD_STRINGS_COUNT] = {STD_STRING_LIST(STD_STRING_PTR)};
PC_ASSET_DATA(u8, sText_S, PLURAL_ENDING_CAPACITY);
PC_ASSET_DATA(u8, sText_IES, PLURAL_ENDING_CAPACITY);

#define ITEM_PLURAL_S 4
#define ITEM_FIRST_PLURAL_IES 133
#define ITEM_LAST_PLURAL_IES 174
#define QL_WAIT_BUTTON_POLLS 120
#define BRAILLE_LETTER_SPACING (-1)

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

static bool8 ScrCmd_message(ScriptContext *ctx)
{
    if (const u8 *text = TextOperandOrLocal(ctx))
        ShowFieldMessage(text);
    return FALSE;
}

static bool8 ScrCmd_messageautoscroll(ScriptContext *ctx)
{
    if (const u8 *text = TextOperandOrLocal(ctx))
        ShowFieldAutoScrollMessage(text);
    return FALSE;
}

static bool8 ScrCmd_vmessage(ScriptContext *ctx)
{
    if (const u8 *text = TextOperand(ctx, Virtual(ctx, ScriptReadWord(ctx))))
        ShowFieldMessage(text);
    return FALSE;
}

static bool8 ScrCmd_waitmessage(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsFieldMessageBoxHidden);
    return TRUE;
}

static bool8 ScrCmd_closemessage(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    return FALSE;
}

static bool8 ScrCmd_signmsg(ScriptContext *ctx)
{
    (void)ctx;
    MsgSetSignpost();
    return FALSE;
}

static bool8 ScrCmd_normalmsg(ScriptContext *ctx)
{
    (void)ctx;
    MsgSetNotSignpost();
    return FALSE;
}

static bool8 ScrCmd_textcolor(ScriptContext *ctx)
{
    gSpecialVar_PrevTextColor = gSpecialVar_TextColor;
    gSpecialVar_TextColor = ScriptReadByte(ctx);
    return FALSE;
}

static bool8 ScrCmd_braillemessage(ScriptContext *ctx)
{
    const u8 *text = TextOperandOrLocal(ctx);
    if (text == nullptr)
        return FALSE;
    LoadStdWindowFrameGfx();
    DrawDialogueFrame(0, TRUE);
    AddTextPrinterParameterized(0, FONT_BRAILLE, text, 0, 1, 0, nullptr);
    return FALSE;
}

static bool8 ScrCmd_getbraillestringwidth(ScriptContext *ctx)
{
    if (const u8 *text = TextOperandOrLocal(ctx))
        gSpecialVar_0x8004 = (u16)GetStringWidth(FONT_BRAILLE, text, BRAILLE_LETTER_SPACING);
    return FALSE;
}

static bool8 ScrCmd_loadhelp(ScriptContext *ctx)
{
    const u8 *text = TextOperandOrLocal(ctx);
    if (text == nullptr)
        return FALSE;
    DrawHelpMessageWindowWithText(text);
    CopyWindowToVram(GetStartMenuWindowId(), COPYWIN_MAP);
    return FALSE;
}

static bool8 ScrCmd_unloadhelp(ScriptContext *ctx)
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

u8 ScriptContext_GetQuestLogInput(void)
{
    u16 held = gMain.heldKeys;
    u16 pressed = gMain.newKeys;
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
        next = ScriptByteAt(ctx->stack[ctx->stackDepth - 1]);
    }
    return next == SCR_OP_releaseall || next == SCR_OP_release;
}

static bool8 WaitForAorBPress(void)
{
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        return TRUE;
    if (ScriptContext_NextCommandEndsScript(sQuestLogScriptContextPtr))
    {
        u8 input = ScriptContext_GetQuestLogInput();
        RegisterQuestLogInput(input);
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
    if (!QuestLogPlaysBack())
        return FALSE;
    if (sQuestLogWaitButtonPressTimer < QL_WAIT_BUTTON_POLLS)
        sQuestLogWaitButtonPressTimer++;
    return sQuestLogWaitButtonPressTimer >= QL_WAIT_BUTTON_POLLS;
}

static bool8 ScrCmd_waitbuttonpress(ScriptContext *ctx)
{
    sQuestLogScriptContextPtr = ctx;
    if (QuestLogPlaysBack())
        sQuestLogWaitButtonPressTimer = 0;
    SetupNativeScript(ctx, WaitForAorBPress);
    return TRUE;
}

// --- Questions and pictures ---

// A menu that opened stops the global context until its task answers.
static bool8 WaitForMenu(bool8 opened)
{
    if (!opened)
        return FALSE;
    ScriptContext_Stop();
    return TRUE;
}

static bool8 ScrCmd_yesnobox(ScriptContext *ctx)
{
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_YesNo());
}

static bool8 ScrCmd_multichoice(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_Multichoice(left, top, list, ignoreB));
}

static bool8 ScrCmd_multichoicedefault(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 defaultChoice = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_MultichoiceWithDefault(left, top, list, ignoreB, defaultChoice));
}

static bool8 ScrCmd_multichoicegrid(ScriptContext *ctx)
{
    u8 left = ScriptReadByte(ctx);
    u8 top = ScriptReadByte(ctx);
    u8 list = ScriptReadByte(ctx);
    u8 columns = ScriptReadByte(ctx);
    u8 ignoreB = ScriptReadByte(ctx);
    return WaitForMenu(ScriptMenu_MultichoiceGrid(left, top, list, ignoreB, columns));
}

static bool8 ScrCmd_showcritterpic(ScriptContext *ctx)
{
    u16 species = VarGet(ScriptReadHalfword(ctx));
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    ScriptMenu_ShowCritterPic(species, x, y);
    PlayCry_Script(species, 0);
    return FALSE;
}

static bool8 ScrCmd_hidecritterpic(ScriptContext *ctx)
{
    ScrNativeFunc wait = ScriptMenu_HideCritterPic();
    if (wait == nullptr)
        return FALSE;
    SetupNativeScript(ctx, wait);
    return TRUE;
}

// --- String buffers ---

static u8 *const sScriptStringVars[] = {gStringVar1, gStringVar2, gStringVar3};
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
    for (; n < size && n + 1 < room && name[n] != EOS; n++)
        dest[n] = name[n];
    dest[n] = EOS;
}

static void CopySpeciesName(u8 *dest, u32 species)
{
    if (species < NUM_SPECIES_NAMES)
        CopyFixedName(dest, gSpeciesNames[species], sizeof(SpeciesName));
    else
        dest[0] = EOS;
}

static bool8 ScrCmd_bufferspeciesname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 species = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        CopySpeciesName(dest, species);
    return FALSE;
}

static bool8 ScrCmd_bufferleadcritterspeciesname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    if (dest != nullptr)
        CopySpeciesName(dest, GetCritterData2(&gPlayerParty[GetLeadCritterIndex()], CRITTER_FIELD_SPECIES, nullptr));
    return FALSE;
}

static bool8 ScrCmd_bufferpartycritternick(ScriptContext *ctx)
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
    GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_NICKNAME, dest);
    StringGet_Nickname(dest);
    return FALSE;
}

static bool8 ScrCmd_bufferitemname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        CopyItemName(item, dest);
    return FALSE;
}

static bool8 ScrCmd_bufferitemnameplural(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    u16 count = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    CopyItemName(item, dest);
    if (count < 2)
        return FALSE;
    if (item == ITEM_PLURAL_S)
    {
        StringAppend(dest, sText_S);
    }
    else if (item >= ITEM_FIRST_PLURAL_IES && item <= ITEM_LAST_PLURAL_IES)
    {
        u16 length = StringLength(dest);
        if (length != 0)
        {
            dest[length - 1] = EOS;
            StringAppend(dest, sText_IES);
        }
    }
    return FALSE;
}

static bool8 ScrCmd_buffermovename(ScriptContext *ctx)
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

static bool8 ScrCmd_buffernumberstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 number = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        ConvertIntToDecimalStringN(dest, number, STR_CONV_MODE_LEFT_ALIGN, CountDigits(number));
    return FALSE;
}

static bool8 ScrCmd_bufferstdstring(ScriptContext *ctx)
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

static bool8 ScrCmd_bufferstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    const u8 *text = TextOperand(ctx, ScriptReadWord(ctx));
    if (dest != nullptr && text != nullptr)
        StringCopy(dest, text);
    return FALSE;
}

static bool8 ScrCmd_vbufferstring(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    const u8 *text = TextOperand(ctx, Virtual(ctx, ScriptReadWord(ctx)));
    if (dest != nullptr && text != nullptr)
        StringCopy(dest, text);
    return FALSE;
}

static bool8 ScrCmd_vbuffermessage(ScriptContext *ctx)
{
    if (const u8 *text = TextOperand(ctx, Virtual(ctx, ScriptReadWord(ctx))))
        StringExpandPlaceholders(gStringVar4, text);
    return FALSE;
}

static bool8 ScrCmd_bufferboxname(ScriptContext *ctx)
{
    u8 *dest = StringVarOperand(ctx);
    u16 box = VarGet(ScriptReadHalfword(ctx));
    if (dest == nullptr)
        return FALSE;
    const u8 *name = box <= 0xFF ? GetBoxNamePtr((u8)box) : nullptr;
    if (name != nullptr)
        CopyFixedName(dest, name, BOX_NAME_LENGTH + 1);
    else
        dest[0] = EOS;
    return FALSE;
}

// --- Money and coins ---

static bool8 ScrCmd_showmoneybox(ScriptContext *ctx)
{
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    u8 ignore = ScriptReadByte(ctx);
    if (ignore == 0 && !QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        DrawMoneyBox(GetMoney(&gSaveBlock1Ptr->money), x, y);
    return FALSE;
}

static bool8 ScrCmd_hidemoneybox(ScriptContext *ctx)
{
    (void)ctx;
    HideMoneyBox();
    return FALSE;
}

static bool8 ScrCmd_updatemoneybox(ScriptContext *ctx)
{
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    if (ScriptReadByte(ctx) == 0)
        ChangeAmountInMoneyBox(GetMoney(&gSaveBlock1Ptr->money));
    return FALSE;
}

static bool8 ScrCmd_showcoinsbox(ScriptContext *ctx)
{
    u8 x = ScriptReadByte(ctx);
    u8 y = ScriptReadByte(ctx);
    if (!QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        ShowCoinsWindow(GetCoins(), x, y);
    return FALSE;
}

static bool8 ScrCmd_hidecoinsbox(ScriptContext *ctx)
{
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    HideCoinsWindow();
    return FALSE;
}

static bool8 ScrCmd_updatecoinsbox(ScriptContext *ctx)
{
    ScriptReadByte(ctx);
    ScriptReadByte(ctx);
    PrintCoinsString(GetCoins());
    return FALSE;
}

// --- Objects ---

// The object waitmovement waits for, and the field effect waitfieldeffect
// waits for.
static u16 sMovingNpcId;
static u16 sMovingNpcMapGroup;
static u16 sMovingNpcMapNum;
static u16 sFieldEffectScriptId;

static u8 CurrentMapGroup(void)
{
    return (u8)gSaveBlock1Ptr->location.mapGroup;
}

static u8 CurrentMapNum(void)
{
    return (u8)gSaveBlock1Ptr->location.mapNum;
}

static u16 ReadValue(ScriptContext *ctx)
{
    return VarGet(ScriptReadHalfword(ctx));
}

// A movement script operand: read only inside the place that holds it (a
// null script ends at once).
static const u8 *MovementScriptAt(PcAddr addr)
{
    return static_cast<const u8 *>(PcPtrAtChecked(addr, 1));
}

static bool8 ScrCmd_applymovement(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    const u8 *movement = MovementScriptAt(ScriptReadWord(ctx));
    ScriptMovement_StartObjectMovementScript((u8)localId, CurrentMapNum(), CurrentMapGroup(), movement);
    sMovingNpcId = localId;
    return FALSE;
}

static bool8 ScrCmd_applymovementat(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    const u8 *movement = MovementScriptAt(ScriptReadWord(ctx));
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    ScriptMovement_StartObjectMovementScript((u8)localId, mapNum, mapGroup, movement);
    sMovingNpcId = localId;
    return FALSE;
}

static bool8 WaitForMovementFinish(void)
{
    return ScriptMovement_IsObjectMovementFinished((u8)sMovingNpcId, (u8)sMovingNpcMapNum, (u8)sMovingNpcMapGroup);
}

static bool8 ScrCmd_waitmovement(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    if (localId != 0)
        sMovingNpcId = localId;
    sMovingNpcMapGroup = CurrentMapGroup();
    sMovingNpcMapNum = CurrentMapNum();
    SetupNativeScript(ctx, WaitForMovementFinish);
    return TRUE;
}

static bool8 ScrCmd_waitmovementat(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    if (localId != 0)
        sMovingNpcId = localId;
    sMovingNpcMapGroup = ScriptReadByte(ctx);
    sMovingNpcMapNum = ScriptReadByte(ctx);
    SetupNativeScript(ctx, WaitForMovementFinish);
    return TRUE;
}

static bool8 ScrCmd_removeobject(ScriptContext *ctx)
{
    RemoveObjectEventByLocalIdAndMap((u8)ReadValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

static bool8 ScrCmd_removeobjectat(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    RemoveObjectEventByLocalIdAndMap((u8)localId, mapNum, mapGroup);
    return FALSE;
}

static bool8 ScrCmd_addobject(ScriptContext *ctx)
{
    TrySpawnObjectEvent((u8)ReadValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

static bool8 ScrCmd_addobjectat(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    TrySpawnObjectEvent((u8)localId, mapNum, mapGroup);
    return FALSE;
}

static bool8 ScrCmd_setobjectxy(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u16 x = ReadValue(ctx);
    u16 y = ReadValue(ctx);
    TryMoveObjectEventToMapCoords((u8)localId, CurrentMapNum(), CurrentMapGroup(), (s16)x, (s16)y);
    return FALSE;
}

static bool8 ScrCmd_setobjectxyperm(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u16 x = ReadValue(ctx);
    u16 y = ReadValue(ctx);
    SetObjEventTemplateCoords((u8)localId, (s16)x, (s16)y);
    return FALSE;
}

static bool8 ScrCmd_copyobjectxytoperm(ScriptContext *ctx)
{
    TryOverrideObjectEventTemplateCoords((u8)ReadValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

static bool8 ScrCmd_setobjectmovementtype(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    SetObjEventTemplateMovementType((u8)localId, ScriptReadByte(ctx));
    return FALSE;
}

static bool8 SetInvisibility(ScriptContext *ctx, bool8 invisible)
{
    u16 localId = ReadValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    SetObjectInvisibility((u8)localId, mapNum, mapGroup, invisible);
    return FALSE;
}

static bool8 ScrCmd_showobjectat(ScriptContext *ctx)
{
    return SetInvisibility(ctx, FALSE);
}

static bool8 ScrCmd_hideobjectat(ScriptContext *ctx)
{
    return SetInvisibility(ctx, TRUE);
}

#define SCRIPT_SUBPRIORITY_BASE 83

static bool8 ScrCmd_setobjectsubpriority(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    u8 value = ScriptReadByte(ctx);
    SetObjectSubpriority((u8)localId, mapNum, mapGroup, (u8)(value + SCRIPT_SUBPRIORITY_BASE));
    return FALSE;
}

static bool8 ScrCmd_resetobjectsubpriority(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    ResetObjectSubpriority((u8)localId, mapNum, mapGroup);
    return FALSE;
}

// The selected object when its slot names an active object; null otherwise.
static ObjectEvent *SelectedObject(void)
{
    if (gSelectedObjectEvent >= OBJECT_EVENTS_COUNT || !gObjectEvents[gSelectedObjectEvent].active)
        return nullptr;
    return &gObjectEvents[gSelectedObjectEvent];
}

static bool8 ScrCmd_faceplayer(ScriptContext *ctx)
{
    (void)ctx;
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventFaceOppositeDirection(selected, GetPlayerFacingDirection());
    return FALSE;
}

static bool8 ScrCmd_turnobject(ScriptContext *ctx)
{
    u16 localId = ReadValue(ctx);
    u8 direction = ScriptReadByte(ctx);
    ObjectEventTurnByLocalIdAndMap((u8)localId, CurrentMapNum(), CurrentMapGroup(), direction);
    return FALSE;
}

static bool8 ScrCmd_createvobject(ScriptContext *ctx)
{
    u8 graphicsId = ScriptReadByte(ctx);
    u8 virtualId = ScriptReadByte(ctx);
    u16 x = ReadValue(ctx);
    u16 y = ReadValue(ctx);
    u8 elevation = ScriptReadByte(ctx);
    u8 direction = ScriptReadByte(ctx);
    CreateVirtualObject(graphicsId, virtualId, (s16)x, (s16)y, elevation, direction);
    return FALSE;
}

static bool8 ScrCmd_turnvobject(ScriptContext *ctx)
{
    u8 virtualId = ScriptReadByte(ctx);
    TurnVirtualObject(virtualId, ScriptReadByte(ctx));
    return FALSE;
}

// --- Locks ---

static bool8 ScrCmd_lockall(ScriptContext *ctx)
{
    if (IsUpdateLinkStateCBActive())
        return FALSE;
    FreezeObjects_WaitForPlayer();
    SetupNativeScript(ctx, IsFreezePlayerFinished);
    return TRUE;
}

static bool8 ScrCmd_lock(ScriptContext *ctx)
{
    if (IsUpdateLinkStateCBActive())
        return FALSE;
    if (SelectedObject() != nullptr)
    {
        FreezeObjects_WaitForPlayerAndSelected();
        SetupNativeScript(ctx, IsFreezeSelectedObjectAndPlayerFinished);
    }
    else
    {
        FreezeObjects_WaitForPlayer();
        SetupNativeScript(ctx, IsFreezePlayerFinished);
    }
    return TRUE;
}

static void ReleasePlayerAndObjects(void)
{
    u8 playerId = GetObjectEventIdByLocalIdAndMap(LOCALID_PLAYER, 0, 0);
    if (playerId < OBJECT_EVENTS_COUNT)
        ObjectEventClearHeldMovementIfFinished(&gObjectEvents[playerId]);
    ScriptMovement_UnfreezeObjectEvents();
    UnfreezeObjectEvents();
}

static bool8 ScrCmd_releaseall(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    ReleasePlayerAndObjects();
    return FALSE;
}

static bool8 ScrCmd_release(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventClearHeldMovementIfFinished(selected);
    ReleasePlayerAndObjects();
    return FALSE;
}

// --- Sound and music ---

// The music commands' test: the log's playback or its closing scene.
static bool8 QuestLogScenePlays(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST;
}

// A fade speed operand: 4 x speed, capped at 255 (a speed kept to 8 bits
// would turn 64, 128 and 192 into 0, a fade that never ends); 4 for 0.
static u8 MusicFadeSpeed(u8 speed)
{
    if (speed == 0)
        return 4;
    u32 scaled = 4u * speed;
    return scaled > 255 ? 255 : (u8)scaled;
}

static bool8 ScrCmd_playse(ScriptContext *ctx)
{
    PlaySE(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 WaitForSoundEffectFinish(void)
{
    return !IsSEPlaying();
}

static bool8 ScrCmd_waitse(ScriptContext *ctx)
{
    SetupNativeScript(ctx, WaitForSoundEffectFinish);
    return TRUE;
}

static bool8 ScrCmd_playfanfare(ScriptContext *ctx)
{
    PlayFanfare(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 WaitForFanfareFinish(void)
{
    return IsFanfareTaskInactive();
}

static bool8 ScrCmd_waitfanfare(ScriptContext *ctx)
{
    SetupNativeScript(ctx, WaitForFanfareFinish);
    return TRUE;
}

static bool8 ScrCmd_playbgm(ScriptContext *ctx)
{
    u16 song = ScriptReadHalfword(ctx);
    bool8 save = ScriptReadByte(ctx);
    if (QuestLogScenePlays())
        return FALSE;
    if (save == TRUE)
        Overworld_SetSavedMusic(song);
    PlayNewMapMusic(song);
    return FALSE;
}

static bool8 ScrCmd_savebgm(ScriptContext *ctx)
{
    Overworld_SetSavedMusic(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 ScrCmd_fadedefaultbgm(ScriptContext *ctx)
{
    (void)ctx;
    if (!QuestLogScenePlays())
        Overworld_ChangeMusicToDefault();
    return FALSE;
}

static bool8 ScrCmd_fadenewbgm(ScriptContext *ctx)
{
    u16 song = ScriptReadHalfword(ctx);
    if (!QuestLogScenePlays())
        Overworld_ChangeMusicTo(song);
    return FALSE;
}

static bool8 ScrCmd_fadeoutbgm(ScriptContext *ctx)
{
    u8 speed = ScriptReadByte(ctx);
    if (QuestLogScenePlays())
        return FALSE;
    FadeOutBGMTemporarily(MusicFadeSpeed(speed));
    SetupNativeScript(ctx, IsBGMPausedOrStopped);
    return TRUE;
}

static bool8 ScrCmd_fadeinbgm(ScriptContext *ctx)
{
    u8 speed = ScriptReadByte(ctx);
    if (!QuestLogScenePlays())
        FadeInBGM(MusicFadeSpeed(speed));
    return FALSE;
}

static bool8 ScrCmd_playcrittercry(ScriptContext *ctx)
{
    u16 species = ReadValue(ctx);
    u16 mode = ReadValue(ctx);
    PlayCry_Script(species, (u8)mode);
    return FALSE;
}

static bool8 ScrCmd_waitcrittercry(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsCryFinished);
    return TRUE;
}

// --- Screen, flash, weather and map ---

static bool8 IsPaletteNotActive(void)
{
    return !gPaletteFade.active;
}

static bool8 ScrCmd_fadescreen(ScriptContext *ctx)
{
    FadeScreen(ScriptReadByte(ctx), 0);
    SetupNativeScript(ctx, IsPaletteNotActive);
    return TRUE;
}

static bool8 ScrCmd_fadescreenspeed(ScriptContext *ctx)
{
    u8 mode = ScriptReadByte(ctx);
    u8 speed = ScriptReadByte(ctx);
    FadeScreen(mode, (s8)speed);
    SetupNativeScript(ctx, IsPaletteNotActive);
    return TRUE;
}

static bool8 ScrCmd_setflashlevel(ScriptContext *ctx)
{
    SetFlashLevel(ReadValue(ctx));
    return FALSE;
}

static bool8 ScrCmd_animateflash(ScriptContext *ctx)
{
    AnimateFlash(ScriptReadByte(ctx));
    ScriptContext_Stop();
    return TRUE;
}

static bool8 ScrCmd_setweather(ScriptContext *ctx)
{
    SetSavedWeather((u8)ReadValue(ctx));
    return FALSE;
}

static bool8 ScrCmd_resetweather(ScriptContext *ctx)
{
    (void)ctx;
    SetSavedWeatherFromCurrMapHeader();
    return FALSE;
}

static bool8 ScrCmd_doweather(ScriptContext *ctx)
{
    (void)ctx;
    DoCurrentWeather();
    return FALSE;
}

static bool8 ScrCmd_setstepcallback(ScriptContext *ctx)
{
    ActivatePerStepCallback(ScriptReadByte(ctx));
    return FALSE;
}

static bool8 ScrCmd_setmaplayoutindex(ScriptContext *ctx)
{
    SetCurrentMapLayout(ReadValue(ctx));
    return FALSE;
}

#define SCRIPT_GRID_OFFSET 7
#define METATILE_COLLISION_BITS 0x0C00

static bool8 ScrCmd_setmetatile(ScriptContext *ctx)
{
    u16 x = ReadValue(ctx);
    u16 y = ReadValue(ctx);
    u16 metatile = ReadValue(ctx);
    u16 impassable = ReadValue(ctx);
    if (impassable != 0)
        metatile |= METATILE_COLLISION_BITS;
    MapGridSetMetatileIdAt((s16)x + SCRIPT_GRID_OFFSET, (s16)y + SCRIPT_GRID_OFFSET, metatile);
    return FALSE;
}

static bool8 ScrCmd_getplayerxy(ScriptContext *ctx)
{
    u16 *x = GetVarPointer(ScriptReadHalfword(ctx));
    u16 *y = GetVarPointer(ScriptReadHalfword(ctx));
    if (x != nullptr)
        *x = (u16)gSaveBlock1Ptr->pos.x;
    if (y != nullptr)
        *y = (u16)gSaveBlock1Ptr->pos.y;
    return FALSE;
}

static bool8 ScrCmd_setworldmapflag(ScriptContext *ctx)
{
    u16 flag = ScriptReadHalfword(ctx);
    QuestLog_RecordEnteredMap(flag);
    MapPreview_SetFlag(flag);
    return FALSE;
}

// --- Warps ---

struct ScriptWarpOperands
{
    s8 mapGroup, mapNum, warpId, x, y;
};

static ScriptWarpOperands ReadWarpOperands(ScriptContext *ctx)
{
    ScriptWarpOperands w;
    w.mapGroup = (s8)ScriptReadByte(ctx);
    w.mapNum = (s8)ScriptReadByte(ctx);
    w.warpId = (s8)ScriptReadByte(ctx);
    w.x = (s8)ReadValue(ctx);
    w.y = (s8)ReadValue(ctx);
    return w;
}

// Sets the destination, runs the transition and yields.
static bool8 WarpWith(ScriptContext *ctx, void (*transition)(void))
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    transition();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

static void DoDiveWarpTransition(void)
{
    DoDiveWarp();
}

static bool8 ScrCmd_warp(ScriptContext *ctx)
{
    return WarpWith(ctx, DoWarp);
}

static bool8 ScrCmd_warpsilent(ScriptContext *ctx)
{
    return WarpWith(ctx, DoDiveWarpTransition);
}

static bool8 ScrCmd_warpdoor(ScriptContext *ctx)
{
    return WarpWith(ctx, DoDoorWarp);
}

static bool8 ScrCmd_warpteleport(ScriptContext *ctx)
{
    return WarpWith(ctx, DoTeleportWarp);
}

static bool8 ScrCmd_warpspinenter(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    SavePlayerFacingDirectionForTeleport(GetPlayerFacingDirection());
    DoTeleport2Warp();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

#define MAP_NONE_BYTE 0xFF

static bool8 ScrCmd_warphole(ScriptContext *ctx)
{
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    x -= SCRIPT_GRID_OFFSET;
    y -= SCRIPT_GRID_OFFSET;
    if (mapGroup == MAP_NONE_BYTE && mapNum == MAP_NONE_BYTE)
        SetWarpDestinationToFixedHoleWarp(x, y);
    else
        SetWarpDestination((s8)mapGroup, (s8)mapNum, -1, (s8)x, (s8)y);
    DoFallWarp();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

static bool8 ScrCmd_setwarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

static bool8 ScrCmd_setdynamicwarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetDynamicWarpWithCoords(0, w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

static bool8 ScrCmd_setdivewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetFixedDiveWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

static bool8 ScrCmd_setholewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetFixedHoleWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

static bool8 ScrCmd_setescapewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetEscapeWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

static bool8 ScrCmd_setrespawn(ScriptContext *ctx)
{
    SetLastHealLocationWarp((u8)ReadValue(ctx));
    return FALSE;
}

// --- Doors ---

static void ReadDoorCoords(ScriptContext *ctx, s16 *x, s16 *y)
{
    *x = (s16)(ReadValue(ctx) + SCRIPT_GRID_OFFSET);
    *y = (s16)(ReadValue(ctx) + SCRIPT_GRID_OFFSET);
}

static bool8 ScrCmd_opendoor(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    PlaySE(GetDoorSoundEffect(x, y));
    FieldAnimateDoorOpen(x, y);
    return FALSE;
}

static bool8 ScrCmd_closedoor(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    FieldAnimateDoorClose(x, y);
    return FALSE;
}

static bool8 IsDoorAnimationStopped(void)
{
    return !FieldIsDoorAnimationRunning();
}

static bool8 ScrCmd_waitdooranim(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsDoorAnimationStopped);
    return TRUE;
}

static bool8 ScrCmd_setdooropen(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    FieldSetDoorOpened(x, y);
    return FALSE;
}

static bool8 ScrCmd_setdoorclosed(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    FieldSetDoorClosed(x, y);
    return FALSE;
}

// --- Field effects ---

static bool8 ScrCmd_dofieldeffect(ScriptContext *ctx)
{
    sFieldEffectScriptId = ReadValue(ctx);
    FieldEffectStart((u8)sFieldEffectScriptId);
    return FALSE;
}

#define FIELD_EFFECT_ARGUMENTS_COUNT 8

// Eight argument words: an index past them is ignored.
static bool8 ScrCmd_setfieldeffectargument(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    s16 value = (s16)ReadValue(ctx);
    if (index < FIELD_EFFECT_ARGUMENTS_COUNT)
        gFieldEffectArguments[index] = (u32)(s32)value;
    return FALSE;
}

static bool8 WaitForFieldEffectFinish(void)
{
    return !FieldEffectActiveListContains((u8)sFieldEffectScriptId);
}

static bool8 ScrCmd_waitfieldeffect(ScriptContext *ctx)
{
    sFieldEffectScriptId = ReadValue(ctx);
    SetupNativeScript(ctx, WaitForFieldEffectFinish);
    return TRUE;
}

// --- The table ---

#define SCR_HANDLER_SCR_REAL(name, kinds)
#define SCR_HANDLER_SCR_PASS(name, kinds)          \
    static bool8 ScrCmd_##name(ScriptContext *ctx) \
    {                                              \
        return SkipOperands(ctx, kinds);           \
    }
#define SCR_HANDLER_SCR_INERT(name, kinds) SCR_HANDLER_SCR_PASS(name, kinds)
#define SCR_HANDLER(op, name, kinds, group) SCR_HANDLER_##group(name, kinds)
SCRIPT_COMMANDS(SCR_HANDLER)

#define SCR_CHECK_OPCODE(op, name, kinds, group) static_assert(SCR_OP_##name == (op), "opcodes run in order");
SCRIPT_COMMANDS(SCR_CHECK_OPCODE)
static_assert(SCR_OP_COUNT == 213);

#define SCR_TABLE_ENTRY(op, name, kinds, group) ScrCmd_##name,
const ScrCmdFunc gScriptCmdTable[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_TABLE_ENTRY)};
const ScrCmdFunc *const gScriptCmdTableEnd = gScriptCmdTable + SCR_OP_COUNT;

#define SCR_KINDS_ENTRY(op, name, kinds, group) kinds,
const char *const gScriptCmdOperandKinds[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_KINDS_ENTRY)};

#define SCR_LENGTH_ENTRY(op, name, kinds, group) ScriptOperandsLength(kinds),
const u8 gScriptCmdOperandLength[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_LENGTH_ENTRY)};
