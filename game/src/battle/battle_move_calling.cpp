// The battle script's move-calling, copying and swapping commands.
#include "battle_script_commands_internal.h"

// --- Calling, copying and swaps ---

PC_ASSET_DATA(u16, sMovesForbiddenToCopy, MOVES_FORBIDDEN_TO_COPY_COUNT);
// This table and sTerrainToType are both read at TerrainIndex(), so their rows must follow the
// same terrain order.
PC_ASSET_DATA(u16, sNaturePowerMoves, BATTLE_TERRAIN_TABLE_COUNT);
PC_ASSET_DATA(u8, sTerrainToType, BATTLE_TERRAIN_TABLE_COUNT);
// Each chance is a running total out of 100, not a separate probability, so entries must be in
// ascending order. The last entry is the fallback and its chance is not read by Cmd_pickup.
PC_ASSET_DATA(PickupItem, sPickupItems, PICKUP_ITEMS_COUNT);

#define MOVE_MIRROR_MOVE 118
#define MOVE_SLEEP_TALK 214
#define MOVE_FOCUS_PUNCH 264
#define MOVE_UPROAR 253
#define MOVE_ASSIST 274
#define MOVE_SKETCH 166
#define METRONOME_HIGHEST_MOVE 354
#define EFFECT_SOLAR_BEAM EFFECT_TWO_TURN_C
#define HITMARKER_CHARGING_TURN 0x8000000
#define ABILITY_PICKUP 53
#define ITEM_NO_TRICK 175
#define TYPE_CHART_ENTRIES 112
#define CONVERSION_2_TRIES 1000
#define TYPE_MUL_RESISTED_BELOW 6

static u8 TerrainIndex(void)
{
    // Terrain values past the tables share the last row, which keeps both table reads in bounds.
    return gBattleTerrain < BATTLE_TERRAIN_TABLE_COUNT ? gBattleTerrain : BATTLE_TERRAIN_TABLE_COUNT - 1;
}

// A move id past the move table reads as move 0.
static u16 KnownMove(u16 move)
{
    return move < MOVES_COUNT ? move : 0;
}

static const BattleMove &MoveOrZero(u16 move)
{
    // Ids outside the table share entry 0, so callers can read the type, PP or effect without a
    // range check of their own.
    return gBattleMoves[KnownMove(move)];
}

// The effect script of a move; 0 (no script) when its effect has none.
PcAddr EffectScriptOf(u16 move)
{
    return BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, MoveOrZero(move).effect);
}

// Writes one text placeholder: four bytes for a narrow value, five for a wide one, so the buffer
// needs room for the end mark too. Wide values are stored low byte first: 300 (0x012C) becomes
// 0x2C, 0x01. A narrow entry keeps just the low byte.
void BufferEntry(u8 *buffer, u8 kind, u16 value, bool wide)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = kind;
    buffer[2] = (u8)value;
    if (wide)
    {
        buffer[3] = (u8)(value >> 8);
        buffer[4] = B_BUFF_EOS;
    }
    else
        buffer[3] = B_BUFF_EOS;
}

static bool IsTwoTurnEffect(u8 effect)
{
    switch (effect)
    {
    case EFFECT_BIDE:
    case EFFECT_TWO_TURN_A:
    case EFFECT_TWO_TURN_HIGH_CRITICAL:
    case EFFECT_TWO_TURN_B:
    case EFFECT_TWO_TURN_C:
    case EFFECT_TWO_TURN_D:
        return true;
    default:
        return false;
    }
}

u8 AttacksThisTurn(u8 battler, u16 move)
{
    (void)battler;
    u8 effect = MoveOrZero(move).effect;
    // This test has to come before the charging test: in sun a move with this effect counts as a
    // full attack even while the charging marker is set.
    if (effect == EFFECT_SOLAR_BEAM && (gBattleWeather & B_WEATHER_SUN))
        return 2;
    // 1 is returned just for a two-turn move whose charging marker is set; other moves and the
    // release turn give 2.
    if (IsTwoTurnEffect(effect) && (gHitMarker & HITMARKER_CHARGING_TURN))
        return 1;
    return 2;
}

bool8 IsTwoTurnsMove(u16 move)
{
    return IsTwoTurnEffect(MoveOrZero(move).effect);
}

bool8 IsInvalidForSleepTalkOrAssist(u16 move)
{
    // Move 0 is included so that empty move slots are rejected by the same test.
    return move == 0 || move == MOVE_MIRROR_MOVE || move == MOVE_METRONOME || move == MOVE_SLEEP_TALK ||
           move == MOVE_ASSIST;
}

// Whether the move is in the forbidden list from entry `first` up to the
// end mark `end` (or the table's end).
static bool InForbiddenList(u16 move, u32 first, u16 end)
{
    for (u32 i = first; i < MOVES_FORBIDDEN_TO_COPY_COUNT; i++)
    {
        u16 entry = sMovesForbiddenToCopy[i];
        // The end mark is tested before the move, so a mark value is not itself matched as a
        // forbidden move.
        if (entry == end)
            break;
        if (entry == move)
            return true;
    }
    return false;
}

bool8 IsMoveUncopyableByMimic(u16 move)
{
    // The scan starts at entry 1 and stops at Mimic's own end mark, so entries after that mark
    // forbid the move for Metronome and Assist but not here.
    return move == MOVE_MIRROR_MOVE || InForbiddenList(move, 1, FORBIDDEN_MIMIC_END);
}

u16 ReadU16(const u8 *p)
{
    // Reads byte by byte, low byte first, so p needs no alignment: 0x2C, 0x01 gives 300.
    return (u16)(p[0] | p[1] << 8);
}

bool KnowsMove(const BattleCritter &mon, u16 move)
{
    for (u16 known : mon.moves)
        if (known == move)
            return true;
    return false;
}

// Continues with the called move: the used-move text prints again and the
// move picks its own target.
static void PrepareCalledMove(u16 move)
{
    // Neither gCurrentMove nor gCalledMove is set here; each caller stores the move in the one its
    // script path uses.
    gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
    gBattlerTarget = GetMoveTarget(move, 0);
}

// Makes the move current and jumps to its effect script. Nothing is pushed, so the calling script
// does not get control back through this function.
static void CallMoveDirectly(u16 move)
{
    gCurrentMove = move;
    PrepareCalledMove(move);
    JumpTo(EffectScriptOf(move));
}

void Cmd_trymirrormove(void)
{
    if (CommandBytes(1) == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    u16 candidates[MAX_BATTLERS_COUNT];
    u8 count = 0;
    // The clamp keeps the loop inside both the candidates array and the attacker's row of
    // lastTakenMoveFrom.
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 i = 0; i < battlers; i++)
    {
        if (i == attacker)
            continue;
        // The table is a flat byte array with one row per attacker and two bytes per move, hence
        // the doubling of the index.
        u16 move = ReadU16(&gBattleStruct->lastTakenMoveFrom[(attacker * MAX_BATTLERS_COUNT + i) * 2]);
        if (move != 0 && move != MOVE_ID_NONE)
            candidates[count++] = move;
    }
    u16 taken = ReadU16(&gBattleStruct->lastTakenMove[attacker * 2]);
    // The attacker's own last taken move wins. A random pick among the moves recorded per opposing
    // or allied battler is made when that entry is 0 or MOVE_ID_NONE.
    if (taken != 0 && taken != MOVE_ID_NONE)
        CallMoveDirectly(taken);
    else if (count != 0)
        CallMoveDirectly(candidates[Random() % count]);
    else
    {
        // With nothing to mirror, the script simply carries on at the next command, which handles
        // the failure.
        gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
        Advance(1);
    }
}

void Cmd_metronome(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u16 move;
    do
    {
        // The masked draw gives 1 to 512, and anything above 354 is drawn again. Redrawing, rather
        // than wrapping with a modulo, avoids favouring low move ids. Move 0 cannot come up
        // because of the added 1.
        do
            move = (u16)((Random() & 0x1FF) + 1);
        while (move > METRONOME_HIGHEST_MOVE);
    } while (InForbiddenList(move, 0, FORBIDDEN_END));
    CallMoveDirectly(move);
}

void Cmd_trychoosesleeptalkmove(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    const BattleCritter &mon = Mon(attacker);
    // One bit per move slot; a set bit means the slot cannot be called.
    u8 unusable = 0;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u16 move = mon.moves[slot];
        if (IsInvalidForSleepTalkOrAssist(move) || move == MOVE_UPROAR || move == MOVE_FOCUS_PUNCH ||
            IsTwoTurnsMove(move))
            unusable |= (u8)(1u << slot);
    }
    // The check mask has every limitation bit set except PP. The slots already ruled out are
    // passed in and the combined mask comes back.
    unusable = CheckMoveLimitations(attacker, unusable, (u8)~MOVE_LIMITATION_PP);
    // This exit must precede the random pick, which would not end if all four bits were set.
    // Control flow is the reverse of most commands here: failure falls through to the next command
    // and success jumps to the operand address.
    if ((unusable & 0xF) == 0xF)
    {
        Advance(5);
        return;
    }
    u8 slot;
    // Redraws until it hits a clear bit. With unusable at binary 1011, slot 2 is the one that can
    // be chosen.
    do
        slot = (u8)(Random() & 3);
    while (unusable & (1u << slot));
    gCalledMove = mon.moves[slot];
    // The move position now points at the called move's slot instead of the slot of the move that
    // called it.
    gCurrMovePos = slot;
    PrepareCalledMove(gCalledMove);
    JumpTo(PcLe32(p + 1));
}

// Caps how many entries are written to assistPossibleMoves; collection stops once it is reached.
#define ASSIST_MOVES_LIMIT 20

void Cmd_assistattackselect(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    // Odd battler positions belong to the enemy side, so the low bit picks the party.
    Critter *party = (GetBattlerPosition(attacker) & 1) ? gEnemyParty : gPlayerParty;
    u16 *moves = gBattleStruct->assistPossibleMoves;
    u32 count = 0;
    for (u32 slot = 0; slot < PARTY_SIZE; slot++)
    {
        // The attacker's own party slot is left out, so the move draws on its teammates alone.
        if (slot == gBattlerPartyIndexes[attacker])
            continue;
        u32 species = GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == 0 || species == SPECIES_EGG)
            continue;
        for (s32 k = 0; k < MAX_CRITTER_MOVES && count < ASSIST_MOVES_LIMIT; k++)
        {
            u16 move = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_MOVE1 + k, nullptr);
            if (IsInvalidForSleepTalkOrAssist(move) || InForbiddenList(move, 1, FORBIDDEN_END))
                continue;
            // Duplicates are kept, so a move known by two teammates is twice as likely to be
            // picked.
            moves[count++] = move;
        }
    }
    if (count == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
    // Scales a random byte to an index below count. With count 20, a byte of 255 gives 5100 >> 8 =
    // 19, the last entry, and 0 gives the first.
    gCalledMove = moves[((Random() & 0xFF) * count) >> 8];
    gBattlerTarget = GetMoveTarget(gCalledMove, 0);
    Advance(5);
}

void Cmd_callterrainattack(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u16 move = sNaturePowerMoves[TerrainIndex()];
    PcAddr script = EffectScriptOf(move);
    // Checked before the current move and target change, so a move without a script ends the
    // script with both still as they were.
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a called move has no effect script");
        return;
    }
    gCurrentMove = move;
    PrepareCalledMove(move);
    if (PushScript(script))
        Advance(1);
}

void Cmd_getsecretpowereffect(void)
{
    static const u8 sEffectByTerrain[] = {
        MOVE_EFFECT_POISON,     MOVE_EFFECT_SLEEP,   27 /* accuracy down */, 23 /* defense down */,
        22 /* attack down */,   24 /* speed down */, MOVE_EFFECT_CONFUSION,  MOVE_EFFECT_FLINCH,
    };
    if (CommandBytes(1) == nullptr)
        return;
    // Indexed by the raw terrain rather than TerrainIndex(), because terrains past these eight
    // entries must give paralysis instead of the last entry. Terrain 2, for example, gives effect
    // 27.
    gBattleCommunication[MOVE_EFFECT_BYTE] =
        gBattleTerrain < sizeof(sEffectByTerrain) ? sEffectByTerrain[gBattleTerrain] : MOVE_EFFECT_PARALYSIS;
    Advance(1);
}

void Cmd_mimicattackcopy(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // Cleared before the checks, so it applies when the copy fails as well.
    gChosenMove = MOVE_ID_NONE;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    u16 move = KnownMove(gLastMoves[Target()]);
    // KnownMove has already turned out-of-range ids into 0, so the test for 0 also covers those.
    // The slot check protects the writes below.
    if (IsMoveUncopyableByMimic(move) || (mon.status2 & STATUS2_TRANSFORMED) || move == 0 ||
        KnowsMove(mon, move) || gCurrMovePos >= MAX_CRITTER_MOVES)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot = gCurrMovePos;
    u8 pp = gBattleMoves[move].pp;
    mon.moves[slot] = move;
    // The copy gets at most 5 PP: a move with 10 starts at 5, one with 1 starts at 1.
    mon.pp[slot] = pp < 5 ? pp : 5;
    // Marks the slot as holding a mimicked move; Cmd_transformdataexecution clears these bits.
    // Unlike Cmd_copymovepermanently, nothing is sent to the controller, so just the battle copy
    // changes here.
    gDisableStructs[attacker].mimickedMoves |= (u8)(1u << slot);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    Advance(5);
}

// The moves, their PP and the PP bonuses as the controller writes them back.
struct MovePpInfo
{
    u16 moves[MAX_CRITTER_MOVES];
    u8 pp[MAX_CRITTER_MOVES];
    u8 ppBonuses;
    u8 padding;
};
// Four moves take 8 bytes, their PP 4, and the bonuses and padding 1 each. The struct is sent
// whole with its size as the length, so its layout is part of the message.
static_assert(sizeof(MovePpInfo) == 14);

void Cmd_copymovepermanently(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    gChosenMove = MOVE_ID_NONE;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    // Reads the target's last printed move, whereas Mimic reads gLastMoves.
    u16 move = KnownMove(gLastPrintedMoves[Target()]);
    if ((mon.status2 & STATUS2_TRANSFORMED) || move == 0 || move == MOVE_STRUGGLE || move == MOVE_SKETCH ||
        KnowsMove(mon, move) || gCurrMovePos >= MAX_CRITTER_MOVES)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot = gCurrMovePos;
    mon.moves[slot] = move;
    // The learned move starts with its full base PP, without Mimic's cap of 5.
    mon.pp[slot] = gBattleMoves[move].pp;
    gActiveBattler = attacker;
    MovePpInfo info = {};
    // All four slots are sent, not just the changed one, because the request covers the complete
    // move set.
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        info.moves[i] = mon.moves[i];
        info.pp[i] = mon.pp[i];
    }
    info.ppBonuses = mon.ppBonuses;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_MOVES_PP_BATTLE, 0, sizeof(info), &info);
    MarkBattlerForControllerExec(gActiveBattler);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    Advance(5);
}

void Cmd_transformdataexecution(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gChosenMove = MOVE_ID_NONE;
    // Advancing first means success and failure both continue at the next command; the script
    // tells them apart by the result flags and MULTISTRING_CHOOSER, 1 for failure and 0 for
    // success.
    Advance(1);
    u8 attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(attacker);
    const BattleCritter &foe = Mon(target);
    if ((foe.status2 & STATUS2_TRANSFORMED) || (gStatuses3[target] & STATUS3_SEMI_INVULNERABLE))
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        return;
    }
    mon.status2 |= STATUS2_TRANSFORMED;
    DisableStruct &disable = gDisableStructs[attacker];
    disable.transformedCritterPersonality = foe.personality;
    disable.disableTimer = 0;
    disable.mimickedMoves = 0;
    disable.disabledMove = 0;
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_SPECIES, foe.species, true);
    // Copies the fields laid out before pp, so pp and what follows it stay the attacker's own.
    // Field order in BattleCritter therefore decides what is transformed. The guard avoids a
    // memcpy onto itself.
    if (attacker != target)
        memcpy(&mon, &foe, offsetof(BattleCritter, pp));
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        // The PP are rebuilt from the newly copied moves, so this must follow the memcpy. Each is
        // capped at 5.
        u8 pp = MoveOrZero(mon.moves[slot]).pp;
        mon.pp[slot] = pp < 5 ? pp : 5;
    }
    gActiveBattler = attacker;
    BtlController_EmitResetActionMoveSelection(BUFFER_A, RESET_MOVE_SELECTION);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// A move's type for conversion: the mystery type counts as ghost for a
// ghost, as normal for anyone else.
static u8 ConversionType(const BattleCritter &mon, u16 move)
{
    u8 type = MoveOrZero(move).type;
    if (type == TYPE_MYSTERY)
        return (mon.type1 == TYPE_GHOST || mon.type2 == TYPE_GHOST) ? TYPE_GHOST : TYPE_NORMAL;
    return type;
}

static bool IsNewType(const BattleCritter &mon, u8 type)
{
    return type != mon.type1 && type != mon.type2;
}

static void SetBothTypes(BattleCritter &mon, u8 type)
{
    // Both slots take the same type, so a battler with two types ends up with one.
    mon.type1 = type;
    mon.type2 = type;
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_TYPE, type, false);
}

void Cmd_tryconversiontypechange(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker());
    u8 n = 0;
    // Counts the leading moves up to the first empty slot; the random pick below is limited to
    // these.
    while (n < MAX_CRITTER_MOVES && mon.moves[n] != 0)
        n++;
    // Confirms that at least one move offers a new type; without it the redraw loop could run
    // forever.
    bool any = false;
    for (u8 slot = 0; slot < n; slot++)
        any = any || IsNewType(mon, ConversionType(mon, mon.moves[slot]));
    if (!any)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot;
    do
        slot = (u8)(Random() & 3);
    while (slot >= n || !IsNewType(mon, ConversionType(mon, mon.moves[slot])));
    // The type is worked out as an argument, before SetBothTypes changes the types that
    // ConversionType consults for the mystery type.
    SetBothTypes(mon, ConversionType(mon, mon.moves[slot]));
    Advance(5);
}

// Whether type chart entry i resists (or is immune to) the type that last
// hit the battler with a type the battler lacks.
static bool ResistanceFits(const BattleCritter &mon, u16 hitType, u32 i)
{
    // Each entry is three bytes: attacking type, defending type, multiplier. Entry 5 starts at
    // byte 15. The defending type is the one the battler would take on.
    const u8 *entry = &gTypeEffectiveness[i * 3];
    return entry[0] == hitType && entry[2] < TYPE_MUL_RESISTED_BELOW && IsNewType(mon, entry[1]);
}

void Cmd_settypetorandomresistance(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    u16 move = gLastLandedMoves[attacker];
    PcAddr fail = PcLe32(p + 1);
    if (move == 0 || move == MOVE_ID_NONE)
    {
        JumpTo(fail);
        return;
    }
    u8 hitter = gLastHitBy[attacker];
    // The hitter index is range-checked before it is used on gBattleCritters. A two-turn move
    // whose user is still in a multi-turn state makes the command fail.
    if (IsTwoTurnsMove(move) && hitter < gBattlersCount && hitter < MAX_BATTLERS_COUNT &&
        (gBattleCritters[hitter].status2 & STATUS2_MULTIPLETURNS))
    {
        JumpTo(fail);
        return;
    }
    u16 hitType = gLastHitByType[attacker];
    // Random tries come first so that the choice varies among fitting entries. The cap guarantees
    // an end when none fits.
    for (u32 tries = 0; tries < CONVERSION_2_TRIES; tries++)
    {
        u32 i;
        // Draws 0 to 127 and rejects 112 and up, so each index stays within the chart.
        do
            i = Random() & 0x7F;
        while (i >= TYPE_CHART_ENTRIES);
        if (ResistanceFits(mon, hitType, i))
        {
            SetBothTypes(mon, gTypeEffectiveness[i * 3 + 1]);
            Advance(5);
            return;
        }
    }
    // A full pass in chart order settles what the random tries may have missed: it takes the first
    // fitting entry, and reaching its end proves there is none.
    for (u32 i = 0; i < TYPE_CHART_ENTRIES; i++)
    {
        u8 first = gTypeEffectiveness[i * 3];
        // Marker rows are skipped rather than ending the scan, so entries after the foresight
        // marker are still considered.
        if (first == TYPE_CHART_FORESIGHT || first == TYPE_CHART_END)
            continue;
        if (ResistanceFits(mon, hitType, i))
        {
            SetBothTypes(mon, gTypeEffectiveness[i * 3 + 1]);
            Advance(5);
            return;
        }
    }
    JumpTo(fail);
}

void Cmd_settypetoterrain(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker());
    u8 type = sTerrainToType[TerrainIndex()];
    // Having the terrain's type in either slot is enough to fail, so a two-typed battler then
    // keeps both types.
    if (!IsNewType(mon, type))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    SetBothTypes(mon, type);
    Advance(5);
}

void Cmd_trycopyability(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 ability = Mon(Target()).ability;
    // Only the target's ability is tested; whatever the attacker had is overwritten.
    if (ability == 0 || ability == ABILITY_WONDER_GUARD)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    Mon(Attacker()).ability = ability;
    gLastUsedAbility = ability;
    Advance(5);
}

void Cmd_tryswapabilities(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker()), &foe = Mon(Target());
    // One side having no ability is allowed, and the swap then leaves the other side with 0. It
    // fails if both have none.
    if ((mon.ability == 0 && foe.ability == 0) || mon.ability == ABILITY_WONDER_GUARD ||
        foe.ability == ABILITY_WONDER_GUARD || (gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 ability = mon.ability;
    mon.ability = foe.ability;
    foe.ability = ability;
    Advance(5);
}

static bool IsMailItem(u16 item)
{
    return item >= ITEM_FIRST_MAIL && item <= ITEM_LAST_MAIL;
}

// Tells the controller about a battler's held item and leaves gActiveBattler set to that battler.
// The item in BattleCritter is not touched; callers update it themselves.
void SendHeldItem(u8 battler, u16 item)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, sizeof(item), &item);
    MarkBattlerForControllerExec(battler);
}

// In these battles, and against a secret base trainer, the opponent's side may swap too and
// knocked-off items do not block the swap.
#define TRICK_FREE_BATTLE_TYPES (BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER)

void Cmd_tryswapitems(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(attacker), &foe = Mon(target);
    PcAddr fail = PcLe32(p + 1);
    bool freeBattle = (gBattleTypeFlags & TRICK_FREE_BATTLE_TYPES) || gTrainerBattleOpponent_A == TRAINER_SECRET_BASE;
    u8 attackerSide = GetBattlerSide(attacker) % NUM_BATTLE_SIDES, targetSide = GetBattlerSide(target) % NUM_BATTLE_SIDES;
    // Each side has one bit per party slot: party index 2 is tested with 1 << 2 = 4.
    bool knockedOff = (gWishFutureKnock.knockedOffCritters[attackerSide] & (1u << gBattlerPartyIndexes[attacker])) ||
                      (gWishFutureKnock.knockedOffCritters[targetSide] & (1u << gBattlerPartyIndexes[target]));
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER) || (attackerSide == B_SIDE_OPPONENT && !freeBattle) ||
        (!freeBattle && knockedOff) || (mon.item == 0 && foe.item == 0) || mon.item == ITEM_NO_TRICK ||
        foe.item == ITEM_NO_TRICK || IsMailItem(mon.item) || IsMailItem(foe.item))
    {
        JumpTo(fail);
        return;
    }
    // Reached once the general failure checks have passed, so a swap that would fail anyway does
    // not reveal the ability. It jumps to its own script instead of the operand address.
    if (foe.ability == ABILITY_STICKY_HOLD)
    {
        gLastUsedAbility = ABILITY_STICKY_HOLD;
        RecordAbilityBattle(target, ABILITY_STICKY_HOLD);
        JumpTo(BattleScriptLabel(BattleScript_StickyHoldActivates));
        return;
    }
    u16 oldItem = mon.item, newItem = foe.item;
    // The two sides are handled differently: the target's item is set at once, while the
    // attacker's is left at 0 here and the new item is held in changedItems.
    gBattleStruct->changedItems[attacker] = newItem;
    mon.item = 0;
    foe.item = oldItem;
    SendHeldItem(attacker, newItem);
    SendHeldItem(target, oldItem);
    gBattleStruct->choicedMove[target] = 0;
    gBattleStruct->choicedMove[attacker] = 0;
    Advance(5);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_ITEM, newItem, true);
    BufferEntry(gBattleTextBuff2, B_TEXTBUF_ITEM, oldItem, true);
    // 0 means the attacker gave nothing, 1 that it gave an item and got none, 2 that both changed
    // hands. Both being empty was refused above.
    gBattleCommunication[MULTISTRING_CHOOSER] = oldItem == 0 ? 0 : newItem == 0 ? 1 : 2;
}

void Cmd_tryrecycleitem(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    // A reference, so clearing it below empties the stored entry. The item must be saved in
    // gLastUsedItem first, and a second attempt then fails until another item is recorded.
    u16 &used = gBattleStruct->usedHeldItems[attacker];
    BattleCritter &mon = Mon(attacker);
    if (used == 0 || mon.item != 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gLastUsedItem = used;
    used = 0;
    mon.item = gLastUsedItem;
    SendHeldItem(attacker, gLastUsedItem);
    Advance(5);
}

void Cmd_pickup(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    for (Critter &critter : gPlayerParty)
    {
        u16 species = (u16)GetCritterData3(&critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u16 item = (u16)GetCritterData3(&critter, CRITTER_FIELD_HELD_ITEM, nullptr);
        u8 abilityNum = (u8)GetCritterData3(&critter, CRITTER_FIELD_ABILITY_NUM, nullptr);
        // The random test comes last, so it is rolled just for a party member with the ability and
        // no item; it passes one time in ten.
        if (species == 0 || species == SPECIES_EGG || item != 0 ||
            GetSpeciesInfo(species)->abilities[abilityNum ? 1 : 0] != ABILITY_PICKUP || Random() % 10 != 0)
            continue;
        u32 roll = Random() % 100;
        // Starts as the last entry, which stands when the roll is not below any earlier threshold.
        u16 found = sPickupItems[PICKUP_ITEMS_COUNT - 1].itemId;
        for (u32 j = 0; j < PICKUP_ITEMS_COUNT - 1; j++)
        {
            // The first threshold above the roll wins. With thresholds of 30 and 40, a roll of 35
            // skips the first and takes the second, giving that item a 10 in 100 chance.
            if (roll < sPickupItems[j].chance)
            {
                found = sPickupItems[j].itemId;
                break;
            }
        }
        SetCritterData(&critter, CRITTER_FIELD_HELD_ITEM, &found);
    }
    Advance(1);
}
