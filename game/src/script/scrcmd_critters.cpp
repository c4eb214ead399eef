// The script commands that give, check and name creatures, and that start
// battles.
#include "scrcmd_internal.h"

// --- Creatures ---

bool8 ScrCmd_getpartysize(ScriptContext *ctx)
{
    (void)ctx;
    gSpecialVar_Result = CalculatePlayerPartyCount();
    return FALSE;
}

// Species and item go through VarGet, so a script may pass either a variable's id or a plain
// number; the level is a raw byte.
bool8 ScrCmd_givecritter(ScriptContext *ctx)
{
    u16 species = VarGet(ScriptReadHalfword(ctx));
    u8 level = ScriptReadByte(ctx);
    u16 item = VarGet(ScriptReadHalfword(ctx));
    // The last three operands are handed on as they stand. They have to be read, because the next
    // command starts right after them.
    u32 unused1 = ScriptReadWord(ctx);
    u32 unused2 = ScriptReadWord(ctx);
    u8 unused3 = ScriptReadByte(ctx);
    gSpecialVar_Result = ScriptGiveCritter(species, level, item, unused1, unused2, unused3);
    return FALSE;
}

bool8 ScrCmd_giveegg(ScriptContext *ctx)
{
    gSpecialVar_Result = ScriptGiveEgg(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

bool8 ScrCmd_setcrittermove(ScriptContext *ctx)
{
    // The script stores the move slot before the move, while the call below takes the move first.
    u8 slot = ScriptReadByte(ctx);
    u8 moveSlot = ScriptReadByte(ctx);
    u16 move = ScriptReadHalfword(ctx);
    ScriptSetCritterMoveSlot(slot, move, moveSlot);
    return FALSE;
}

// The first party creature, before the first empty slot, that is no egg and
// knows the move: its slot and species; else the result stays PARTY_SIZE.
bool8 ScrCmd_checkpartymove(ScriptContext *ctx)
{
    u16 move = ScriptReadHalfword(ctx);
    gSpecialVar_Result = PARTY_SIZE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr);
        // Species 0 ends the search. With two creatures in the party, i = 2 reads species 0 and
        // the result stays PARTY_SIZE.
        if (species == 0)
            break;
        if (!GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, nullptr) &&
            CritterKnowsMove(&gPlayerParty[i], move) == TRUE)
        {
            gSpecialVar_Result = i;
            // Written on a hit only. After a miss this variable keeps its old value, so a script
            // should test the result first.
            gSpecialVar_0x8004 = species;
            break;
        }
    }
    return FALSE;
}

bool8 ScrCmd_setcrittermetlocation(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    // Read before the slot is tested, so a rejected slot still leaves the script at its next
    // command.
    u8 location = ScriptReadByte(ctx);
    if (slot < PARTY_SIZE)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MET_LOCATION, &location);
    return FALSE;
}

// Slots past the party do nothing (the check answers 0).
bool8 ScrCmd_setcrittermodernfatefulencounter(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    u8 fateful = TRUE;
    if (slot < PARTY_SIZE)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, &fateful);
    return FALSE;
}

bool8 ScrCmd_checkcrittermodernfatefulencounter(ScriptContext *ctx)
{
    u16 slot = VarGet(ScriptReadHalfword(ctx));
    // A slot past the party and a creature without the mark both give 0, so a script can't tell
    // the two apart.
    gSpecialVar_Result =
        slot < PARTY_SIZE
            ? (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr)
            : 0;
    return FALSE;
}

bool8 ScrCmd_checkplayergender(ScriptContext *ctx)
{
    (void)ctx;
    gSpecialVar_Result = gSaveBlock2Ptr->playerGender;
    return FALSE;
}

// --- Battles ---

// Decodes the mode and its operands and continues at the mode's script; an
// operand run or a text outside game data stops the script.
bool8 ScrCmd_trainerbattle(ScriptContext *ctx)
{
    PcAddr operands = ScriptPtr(ctx);
    // The operands are parsed from their address instead of being read through ctx. The script
    // moves only at the jump below, once both checks have passed.
    PcAddr next = BattleSetup_ConfigureTrainerBattle(operands);
    if (next == 0)
    {
        ScriptRefuse(ctx, "trainer battle operands outside game data", operands);
        return FALSE;
    }
    // Takes no argument, so it depends on the setup call above having run.
    PcAddr badText = BattleSetup_FirstUnreadableText();
    if (badText != 0)
    {
        ScriptRefuse(ctx, "text outside game data", badText);
        return FALSE;
    }
    ScriptJump(ctx, next);
    return FALSE;
}

bool8 ScrCmd_dotrainerbattle(ScriptContext *ctx)
{
    (void)ctx;
    // Returning TRUE ends this run of the script, so no further command executes in the same pass
    // as the battle's start.
    StartTrainerBattle();
    return TRUE;
}

bool8 ScrCmd_gotopostbattlescript(ScriptContext *ctx)
{
    ScriptJump(ctx, BattleSetup_GetScriptAddrAfterBattle());
    return FALSE;
}

bool8 ScrCmd_gotobeatenscript(ScriptContext *ctx)
{
    ScriptJump(ctx, BattleSetup_GetTrainerPostBattleScript());
    return FALSE;
}

bool8 ScrCmd_checktrainerflag(ScriptContext *ctx)
{
    // The answer goes to the context's comparisonResult and not to gSpecialVar_Result, which keeps
    // its earlier value.
    ctx->comparisonResult = HasTrainerBeenFought(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

bool8 ScrCmd_settrainerflag(ScriptContext *ctx)
{
    SetTrainerFlag(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

bool8 ScrCmd_cleartrainerflag(ScriptContext *ctx)
{
    ClearTrainerFlag(VarGet(ScriptReadHalfword(ctx)));
    return FALSE;
}

bool8 ScrCmd_setwildbattle(ScriptContext *ctx)
{
    // Species and item are raw halfwords here, unlike in ScrCmd_givecritter: a variable's id would
    // be taken as the number itself. ScrCmd_dowildbattle starts the battle, so this command has to
    // come first.
    u16 species = ScriptReadHalfword(ctx);
    u8 level = ScriptReadByte(ctx);
    u16 item = ScriptReadHalfword(ctx);
    CreateScriptedWildCritter(species, level, item);
    return FALSE;
}

bool8 ScrCmd_dowildbattle(ScriptContext *ctx)
{
    (void)ctx;
    StartScriptedWildBattle();
    // Yielding alone would let the script go on at its next turn; stopping the context holds it
    // while the battle runs.
    ScriptContext_Stop();
    return TRUE;
}
