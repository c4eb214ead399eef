// The battle script objects and entry tables.
#include "battle/battle_scripts.h"

#include "pc_asset.h"
#include "pc_bytes.h"

// Every label becomes a byte object of the same capacity, whatever the length of its script.
// BattleScriptLabel depends on that: it is given only a pointer and reads up to
// BATTLE_SCRIPT_CAPACITY bytes from it, so a label defined with a smaller size would be read past
// its end.
#define BATTLE_SCRIPT_DEFINE(name) PC_ASSET_DATA(u8, BattleScript_##name, BATTLE_SCRIPT_CAPACITY);
BATTLE_SCRIPT_LABELS(BATTLE_SCRIPT_DEFINE)
BATTLE_SCRIPT_EFFECT_LABELS(BATTLE_SCRIPT_DEFINE)
#undef BATTLE_SCRIPT_DEFINE

PC_ASSET_DATA(PcAddr, gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT);
// The elements are PcAddr values, the same kind of address the interpreter's cursor and jumps use,
// and not C++ pointers. An entry can therefore go straight to code that takes a script position,
// without a conversion.
PC_ASSET_ADDRS(gBattleScriptsForMoveEffects, 0, sizeof(PcAddr));
// The length of each of these tables is known only by its own count constant. BattleScriptEntry
// receives a plain pointer and can't see it, so the caller has to pass the constant that belongs
// to the table; the count of another table would let an index run past the end or refuse a valid
// one.
PC_ASSET_DATA(PcAddr, gBattlescriptsForBallThrow, BALL_THROW_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gBattlescriptsForBallThrow, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, gBattlescriptsForUsingItem, USING_ITEM_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gBattlescriptsForUsingItem, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, gBattlescriptsForRunningByItem, RUNNING_BY_ITEM_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gBattlescriptsForRunningByItem, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gBattlescriptsForSafariActions, 0, sizeof(PcAddr));

// The position in the list is the move effect number, so order matters more than the names: entry
// 26 is Bide, matching EFFECT_BIDE, and entry 39 is Razor Wind, matching EFFECT_TWO_TURN_A. Names
// repeat where effects share a script, as entries 0, 12 and 14 do, so a name can't be turned back
// into one effect. A forgotten comma would still compile: it joins two names, moves all later ones
// down by one and leaves a null at the end.
const char *const gBattleScriptEffectLabelNames[MOVE_EFFECTS_COUNT] = {
    "BattleScript_EffectHit",
    "BattleScript_EffectSleep",
    "BattleScript_EffectPoisonHit",
    "BattleScript_EffectAbsorb",
    "BattleScript_EffectBurnHit",
    "BattleScript_EffectFreezeHit",
    "BattleScript_EffectParalyzeHit",
    "BattleScript_EffectExplosion",
    "BattleScript_EffectDreamEater",
    "BattleScript_EffectMirrorMove",
    "BattleScript_EffectAttackUp",
    "BattleScript_EffectDefenseUp",
    "BattleScript_EffectHit",
    "BattleScript_EffectSpecialAttackUp",
    "BattleScript_EffectHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectEvasionUp",
    "BattleScript_EffectHit",
    "BattleScript_EffectAttackDown",
    "BattleScript_EffectDefenseDown",
    "BattleScript_EffectSpeedDown",
    "BattleScript_EffectHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectAccuracyDown",
    "BattleScript_EffectEvasionDown",
    "BattleScript_EffectHaze",
    "BattleScript_EffectBide",
    "BattleScript_EffectRampage",
    "BattleScript_EffectRoar",
    "BattleScript_EffectMultiHit",
    "BattleScript_EffectConversion",
    "BattleScript_EffectFlinchHit",
    "BattleScript_EffectRestoreHp",
    "BattleScript_EffectToxic",
    "BattleScript_EffectPayDay",
    "BattleScript_EffectLightScreen",
    "BattleScript_EffectTriAttack",
    "BattleScript_EffectRest",
    "BattleScript_EffectOHKO",
    "BattleScript_EffectRazorWind",
    "BattleScript_EffectSuperFang",
    "BattleScript_EffectDragonRage",
    "BattleScript_EffectTrap",
    "BattleScript_EffectHit",
    "BattleScript_EffectDoubleHit",
    "BattleScript_EffectRecoilIfMiss",
    "BattleScript_EffectMist",
    "BattleScript_EffectFocusEnergy",
    "BattleScript_EffectRecoil",
    "BattleScript_EffectConfuse",
    "BattleScript_EffectAttackUp2",
    "BattleScript_EffectDefenseUp2",
    "BattleScript_EffectSpeedUp2",
    "BattleScript_EffectSpecialAttackUp2",
    "BattleScript_EffectSpecialDefenseUp2",
    "BattleScript_EffectHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectTransform",
    "BattleScript_EffectAttackDown2",
    "BattleScript_EffectDefenseDown2",
    "BattleScript_EffectSpeedDown2",
    "BattleScript_EffectHit",
    "BattleScript_EffectSpecialDefenseDown2",
    "BattleScript_EffectHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectReflect",
    "BattleScript_EffectPoison",
    "BattleScript_EffectParalyze",
    "BattleScript_EffectAttackDownHit",
    "BattleScript_EffectDefenseDownHit",
    "BattleScript_EffectSpeedDownHit",
    "BattleScript_EffectSpecialAttackDownHit",
    "BattleScript_EffectSpecialDefenseDownHit",
    "BattleScript_EffectAccuracyDownHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectSkyAttack",
    "BattleScript_EffectConfuseHit",
    "BattleScript_EffectTwineedle",
    "BattleScript_EffectHit",
    "BattleScript_EffectSubstitute",
    "BattleScript_EffectRecharge",
    "BattleScript_EffectRage",
    "BattleScript_EffectMimic",
    "BattleScript_EffectMetronome",
    "BattleScript_EffectLeechSeed",
    "BattleScript_EffectSplash",
    "BattleScript_EffectDisable",
    "BattleScript_EffectLevelDamage",
    "BattleScript_EffectPsywave",
    "BattleScript_EffectCounter",
    "BattleScript_EffectEncore",
    "BattleScript_EffectPainSplit",
    "BattleScript_EffectSnore",
    "BattleScript_EffectConversion2",
    "BattleScript_EffectLockOn",
    "BattleScript_EffectSketch",
    "BattleScript_EffectHit",
    "BattleScript_EffectSleepTalk",
    "BattleScript_EffectDestinyBond",
    "BattleScript_EffectFlail",
    "BattleScript_EffectSpite",
    "BattleScript_EffectHit",
    "BattleScript_EffectHealBell",
    "BattleScript_EffectHit",
    "BattleScript_EffectTripleKick",
    "BattleScript_EffectThief",
    "BattleScript_EffectMeanLook",
    "BattleScript_EffectNightmare",
    "BattleScript_EffectMinimize",
    "BattleScript_EffectCurse",
    "BattleScript_EffectHit",
    "BattleScript_EffectEndure",
    "BattleScript_EffectSpikes",
    "BattleScript_EffectForesight",
    "BattleScript_EffectPerishSong",
    "BattleScript_EffectSandstorm",
    "BattleScript_EffectEndure",
    "BattleScript_EffectRollout",
    "BattleScript_EffectSwagger",
    "BattleScript_EffectFuryCutter",
    "BattleScript_EffectAttract",
    "BattleScript_EffectFrustration",
    "BattleScript_EffectPresent",
    "BattleScript_EffectFrustration",
    "BattleScript_EffectSafeguard",
    "BattleScript_EffectThawHit",
    "BattleScript_EffectMagnitude",
    "BattleScript_EffectBatonPass",
    "BattleScript_EffectHit",
    "BattleScript_EffectRapidSpin",
    "BattleScript_EffectSonicboom",
    "BattleScript_EffectHit",
    "BattleScript_EffectMoonlight",
    "BattleScript_EffectMoonlight",
    "BattleScript_EffectMoonlight",
    "BattleScript_EffectHiddenPower",
    "BattleScript_EffectRainDance",
    "BattleScript_EffectSunnyDay",
    "BattleScript_EffectDefenseUpHit",
    "BattleScript_EffectAttackUpHit",
    "BattleScript_EffectAllStatsUpHit",
    "BattleScript_EffectHit",
    "BattleScript_EffectBellyDrum",
    "BattleScript_EffectPsychUp",
    "BattleScript_EffectMirrorCoat",
    "BattleScript_EffectSkullBash",
    "BattleScript_EffectTwister",
    "BattleScript_EffectEarthquake",
    "BattleScript_EffectFutureSight",
    "BattleScript_EffectGust",
    "BattleScript_EffectStomp",
    "BattleScript_EffectSolarBeam",
    "BattleScript_EffectThunder",
    "BattleScript_EffectTeleport",
    "BattleScript_EffectBeatUp",
    "BattleScript_EffectSemiInvulnerable",
    "BattleScript_EffectDefenseCurl",
    "BattleScript_EffectSoftboiled",
    "BattleScript_EffectFakeOut",
    "BattleScript_EffectUproar",
    "BattleScript_EffectStockpile",
    "BattleScript_EffectSpitUp",
    "BattleScript_EffectSwallow",
    "BattleScript_EffectHit",
    "BattleScript_EffectHail",
    "BattleScript_EffectTorment",
    "BattleScript_EffectFlatter",
    "BattleScript_EffectWillOWisp",
    "BattleScript_EffectMemento",
    "BattleScript_EffectFacade",
    "BattleScript_EffectFocusPunch",
    "BattleScript_EffectSmellingsalt",
    "BattleScript_EffectFollowMe",
    "BattleScript_EffectNaturePower",
    "BattleScript_EffectCharge",
    "BattleScript_EffectTaunt",
    "BattleScript_EffectHelpingHand",
    "BattleScript_EffectTrick",
    "BattleScript_EffectRolePlay",
    "BattleScript_EffectWish",
    "BattleScript_EffectAssist",
    "BattleScript_EffectIngrain",
    "BattleScript_EffectSuperpower",
    "BattleScript_EffectMagicCoat",
    "BattleScript_EffectRecycle",
    "BattleScript_EffectRevenge",
    "BattleScript_EffectBrickBreak",
    "BattleScript_EffectYawn",
    "BattleScript_EffectKnockOff",
    "BattleScript_EffectEndeavor",
    "BattleScript_EffectEruption",
    "BattleScript_EffectSkillSwap",
    "BattleScript_EffectImprison",
    "BattleScript_EffectRefresh",
    "BattleScript_EffectGrudge",
    "BattleScript_EffectSnatch",
    "BattleScript_EffectLowKick",
    "BattleScript_EffectSecretPower",
    "BattleScript_EffectDoubleEdge",
    "BattleScript_EffectTeeterDance",
    "BattleScript_EffectBurnHit",
    "BattleScript_EffectMudSport",
    "BattleScript_EffectPoisonFang",
    "BattleScript_EffectWeatherBall",
    "BattleScript_EffectOverheat",
    "BattleScript_EffectTickle",
    "BattleScript_EffectCosmicPower",
    "BattleScript_EffectSkyUppercut",
    "BattleScript_EffectBulkUp",
    "BattleScript_EffectPoisonHit",
    "BattleScript_EffectMudSport",
    "BattleScript_EffectCalmMind",
    "BattleScript_EffectDragonDance",
    "BattleScript_EffectCamouflage",
};

// Gives the address of a label's script, or 0 when the object holds nothing but zero bytes, which
// is how a label without script data is told apart. The pointer must be the start of a whole label
// object, because the scan may read its full capacity.
PcAddr BattleScriptLabel(const u8 *label)
{
    // Looking at the first byte alone wouldn't do, since 0 is a valid opcode and a script may
    // begin with it. The scan stops at the first byte that isn't 0, so it is short for most
    // scripts and goes the whole way only when the object is blank.
    for (u32 i = 0; i < BATTLE_SCRIPT_CAPACITY; i++)
        if (label[i] != 0)
            return PcAddrOf(label);
    return 0;
}

// The count is in entries, not bytes. An index equal to the count is already outside: with 4
// entries, 3 is the last that is read and 4 gives 0. An entry that itself holds 0 looks the same
// to the caller, so 0 has to be handled as no script in both cases.
PcAddr BattleScriptEntry(const PcAddr *table, u32 count, u32 index)
{
    if (index >= count)
        return 0;
    return table[index];
}

// --- Tables of string ids the scripts index ---

PC_ASSET_DATA(u16, gBattleStringIdTables, BATTLE_STRING_ID_TABLES_CAPACITY);

// Indexed by the miss reason, so the order is fixed by whoever sets the reason, and a new reason
// needs its id at the matching place. The elements are u16 because ids such as 345 and 332 don't
// fit in a byte.
const u16 gMissStringIds[MISS_REASONS_COUNT] = {23, 24, 345, 26, 332};
PC_GAME_RECORD(gMissStringIds);

// Reads one little-endian id from a table named by its address. On FALSE the output is left
// untouched, so the caller must test the result before using it.
bool8 BattleStringIdFromTable(PcAddr table, u32 index, u16 *id)
{
    // Keeps the size computed below from wrapping in 32 bits. An index of 0x7FFFFFFF would give
    // 0xFFFFFFFE plus 2, which is 0, and the range check would then be asked about no bytes at
    // all. The largest index let through asks for 0x20000 bytes.
    if (index > 0xFFFF)
        return FALSE;
    // The whole run from the table's start lies in its place, so an entry
    // never comes from a neighbouring object.
    const u8 *start = (const u8 *)PcPtrAtChecked(table, index * 2 + 2);
    if (start == nullptr)
        return FALSE;
    *id = PcLe16(start + index * 2);
    // For index 4 the check above covered 10 bytes and the id comes from bytes 8 and 9, the last
    // two of them.
    return TRUE;
}
