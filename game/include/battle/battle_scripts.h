// The battle scripts the engine names: each is an asset object the pack fills
// with the script's bytes, so a script position is an address inside one of
// them (or inside another object the scripts jump to). An object the pack
// leaves empty is an absent script. The five entry tables hold the addresses
// of scripts chosen by move effect, ball, item, running item and safari action;
// a null entry is an absent script.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

// Room of each script object; a script longer than this continues in
// another object through a jump.
#define BATTLE_SCRIPT_CAPACITY 512

#define MOVE_EFFECTS_COUNT 214
#define BALL_THROW_SCRIPTS_COUNT 13
#define USING_ITEM_SCRIPTS_COUNT 6
#define RUNNING_BY_ITEM_SCRIPTS_COUNT 2
#define SAFARI_ACTION_SCRIPTS_COUNT 4

// The labels the engine's code starts, pushes or jumps to, without their
// BattleScript_ prefix.
#define BATTLE_SCRIPT_LABELS(X) \
    X(MoveEnd) \
    X(MagicCoatBounce) \
    X(SnatchedMove) \
    X(TookAttack) \
    X(NoPPForMove) \
    X(HitFromCritCalc) \
    X(Pausex20) \
    X(EnduredMsg) \
    X(FocusBandActivates) \
    X(OneHitKOMsg) \
    X(SubstituteFade) \
    X(DefrostedViaFireMove) \
    X(RageIsBuilding) \
    X(MoveMissedPause) \
    X(FlushMessageBox) \
    X(SpikesOnTarget) \
    X(SpikesOnAttacker) \
    X(SpikesOnFaintedBattler) \
    X(BideAttack) \
    X(BideNoEnergyToAttack) \
    X(BideStoringEnergy) \
    X(GhostGetOutGetOut) \
    X(MoveUsedIsAsleep) \
    X(MoveUsedFlinched) \
    X(MoveUsedIsConfused) \
    X(MoveUsedIsConfusedNoMore) \
    X(MoveUsedIsDisabled) \
    X(MoveUsedIsFrozen) \
    X(MoveUsedIsImprisoned) \
    X(MoveUsedIsInLove) \
    X(MoveUsedIsInLoveCantAttack) \
    X(MoveUsedIsParalyzed) \
    X(MoveUsedIsTaunted) \
    X(MoveUsedLoafingAround) \
    X(MoveUsedMustRecharge) \
    X(MoveUsedUnfroze) \
    X(MoveUsedWokeUp) \
    X(TooScaredToMove) \
    X(IgnoresAndHitsItself) \
    X(IgnoresAndUsesRandomMove) \
    X(IgnoresWhileAsleep) \
    X(IgnoresAndFallsAsleep) \
    X(OrrinScopeUnveiled) \
    X(ActionSelectionItemsCantBeUsed) \
    X(PrintCantEscapeFromBattle) \
    X(PrintCantRunFromTrainer) \
    X(PrintFullBox) \
    X(SelectingDisabledMove) \
    X(SelectingImprisonedMove) \
    X(SelectingMoveWithNoPP) \
    X(SelectingNotAllowedMoveChoiceItem) \
    X(SelectingNotAllowedMoveTaunt) \
    X(SelectingTormentedMove) \
    X(NoMovesLeft) \
    X(ActionSwitch) \
    X(PrintFailedToRunString) \
    X(FocusPunchSetUp) \
    X(BattleTowerTrainerBattleWon) \
    X(LinkBattleWonOrLost) \
    X(LocalBattleLost) \
    X(LocalTrainerBattleWon) \
    X(PayDayMoneyAndPickUpItems) \
    X(GotAwaySafely) \
    X(RanAwayUsingCritterAbility) \
    X(SmokeBallEscape) \
    X(WildCritterFled) \
    X(FaintAttacker) \
    X(FaintTarget) \
    X(DestinyBondTakesLife) \
    X(GrudgeTakesPp) \
    X(GiveExp) \
    X(HandleFaintedCritter) \
    X(LevelUp) \
    X(AllStatsUp) \
    X(AtkDefDown) \
    X(BRNPrevention) \
    X(FlinchPrevention) \
    X(ItemSteal) \
    X(KnockedOff) \
    X(PRLZPrevention) \
    X(PSNPrevention) \
    X(RapidSpinAway) \
    X(SAtkDown2) \
    X(StatDown) \
    X(StatUp) \
    X(TargetPRLZHeal) \
    X(BurnTurnDmg) \
    X(CurseTurnDmg) \
    X(DisabledNoMore) \
    X(EncoredNoMore) \
    X(IngrainTurnHeal) \
    X(LeechSeedTurnDrain) \
    X(CritterWokeUpInUproar) \
    X(NightmareTurnDmg) \
    X(PoisonTurnDmg) \
    X(PrintUproarOverTurns) \
    X(ThrashConfuses) \
    X(WrapEnds) \
    X(WrapTurnDmg) \
    X(YawnMakesAsleep) \
    X(DamagingWeatherContinues) \
    X(RainContinuesOrEnds) \
    X(SafeguardEnds) \
    X(SandStormHailEnds) \
    X(SideStatusWoreOff) \
    X(SunlightContinues) \
    X(SunlightFaded) \
    X(WishComesTrue) \
    X(CritterTookFutureAttack) \
    X(PerishSongCountGoesDown) \
    X(PerishSongTakesLife) \
    X(AbilityNoSpecificStatLoss) \
    X(AbilityNoStatLoss) \
    X(ButItFailed) \
    X(MistProtected) \
    X(AlreadyAtFullHp) \
    X(DampStopsExplosion) \
    X(LeechSeedFree) \
    X(WrapFree) \
    X(SpikesFree) \
    X(ObliviousPreventsAttraction) \
    X(PresentHealTarget) \
    X(PrintPayDayMoneyString) \
    X(StickyHoldActivates) \
    X(SturdyPreventsOHKO) \
    X(SuccessForceOut) \
    X(AbilityCuredStatus) \
    X(ApplySecondaryEffect) \
    X(SkyformChange) \
    X(ColorChangeActivates) \
    X(CuteCharmActivates) \
    X(DrizzleActivates) \
    X(DroughtActivates) \
    X(FlashFireBoost) \
    X(FlashFireBoost_PPLoss) \
    X(IntimidateActivates) \
    X(IntimidateActivatesEnd3) \
    X(CritterMadeMoveUseless) \
    X(CritterMadeMoveUseless_PPLoss) \
    X(MoveHPDrain) \
    X(MoveHPDrain_PPLoss) \
    X(OverworldWeatherStarts) \
    X(RainDishActivates) \
    X(RoughSkinActivates) \
    X(SandstreamActivates) \
    X(ShedSkinActivates) \
    X(SoundproofProtected) \
    X(SpeedBoostActivates) \
    X(SynchronizeActivates) \
    X(TraceActivates) \
    X(BerryConfuseHealEnd2) \
    X(BerryCureBrnEnd2) \
    X(BerryCureBrnRet) \
    X(BerryCureChosenStatusEnd2) \
    X(BerryCureChosenStatusRet) \
    X(BerryCureConfusionEnd2) \
    X(BerryCureConfusionRet) \
    X(BerryCureFrzEnd2) \
    X(BerryCureFrzRet) \
    X(BerryCureParRet) \
    X(BerryCurePrlzEnd2) \
    X(BerryCurePsnEnd2) \
    X(BerryCurePsnRet) \
    X(BerryCureSlpEnd2) \
    X(BerryCureSlpRet) \
    X(BerryFocusEnergyEnd2) \
    X(BerryPPHealEnd2) \
    X(BerryStatRaiseEnd2) \
    X(ItemHealHP_End2) \
    X(ItemHealHP_RemoveItem) \
    X(ItemHealHP_Ret) \
    X(WhiteHerbEnd2) \
    X(WhiteHerbRet) \
    X(GhostBallDodge) \
    X(OldMan_Critterdude_CaughtMessage) \
    X(ShakeBallThrow) \
    X(SuccessBallThrow) \
    X(TrainerBallBlock) \
    X(ThrowBall) \
    X(ThrowSafariBall) \
    X(PlayerUseItem) \
    X(AIUseFullRestoreOrHpHeal) \
    X(AIUseStatRestore) \
    X(AIUseXstat) \
    X(AIUseGuardSpec) \
    X(UseFluffyTail) \
    X(UseCritterFlute) \
    X(WatchesCarefully) \
    X(ThrowRock) \
    X(ThrowBait) \
    X(OldManThrowBall) \

// The scripts of the move effects (the entry table names them by effect id).
#define BATTLE_SCRIPT_EFFECT_LABELS(X) \
    X(EffectHit) \
    X(EffectSleep) \
    X(EffectPoisonHit) \
    X(EffectAbsorb) \
    X(EffectBurnHit) \
    X(EffectFreezeHit) \
    X(EffectParalyzeHit) \
    X(EffectExplosion) \
    X(EffectDreamEater) \
    X(EffectMirrorMove) \
    X(EffectAttackUp) \
    X(EffectDefenseUp) \
    X(EffectSpecialAttackUp) \
    X(EffectEvasionUp) \
    X(EffectAttackDown) \
    X(EffectDefenseDown) \
    X(EffectSpeedDown) \
    X(EffectAccuracyDown) \
    X(EffectEvasionDown) \
    X(EffectHaze) \
    X(EffectBide) \
    X(EffectRampage) \
    X(EffectRoar) \
    X(EffectMultiHit) \
    X(EffectConversion) \
    X(EffectFlinchHit) \
    X(EffectRestoreHp) \
    X(EffectToxic) \
    X(EffectPayDay) \
    X(EffectLightScreen) \
    X(EffectTriAttack) \
    X(EffectRest) \
    X(EffectOHKO) \
    X(EffectRazorWind) \
    X(EffectSuperFang) \
    X(EffectDragonRage) \
    X(EffectTrap) \
    X(EffectDoubleHit) \
    X(EffectRecoilIfMiss) \
    X(EffectMist) \
    X(EffectFocusEnergy) \
    X(EffectRecoil) \
    X(EffectConfuse) \
    X(EffectAttackUp2) \
    X(EffectDefenseUp2) \
    X(EffectSpeedUp2) \
    X(EffectSpecialAttackUp2) \
    X(EffectSpecialDefenseUp2) \
    X(EffectTransform) \
    X(EffectAttackDown2) \
    X(EffectDefenseDown2) \
    X(EffectSpeedDown2) \
    X(EffectSpecialDefenseDown2) \
    X(EffectReflect) \
    X(EffectPoison) \
    X(EffectParalyze) \
    X(EffectAttackDownHit) \
    X(EffectDefenseDownHit) \
    X(EffectSpeedDownHit) \
    X(EffectSpecialAttackDownHit) \
    X(EffectSpecialDefenseDownHit) \
    X(EffectAccuracyDownHit) \
    X(EffectSkyAttack) \
    X(EffectConfuseHit) \
    X(EffectTwineedle) \
    X(EffectSubstitute) \
    X(EffectRecharge) \
    X(EffectRage) \
    X(EffectMimic) \
    X(EffectMetronome) \
    X(EffectLeechSeed) \
    X(EffectSplash) \
    X(EffectDisable) \
    X(EffectLevelDamage) \
    X(EffectPsywave) \
    X(EffectCounter) \
    X(EffectEncore) \
    X(EffectPainSplit) \
    X(EffectSnore) \
    X(EffectConversion2) \
    X(EffectLockOn) \
    X(EffectSketch) \
    X(EffectSleepTalk) \
    X(EffectDestinyBond) \
    X(EffectFlail) \
    X(EffectSpite) \
    X(EffectHealBell) \
    X(EffectTripleKick) \
    X(EffectThief) \
    X(EffectMeanLook) \
    X(EffectNightmare) \
    X(EffectMinimize) \
    X(EffectCurse) \
    X(EffectEndure) \
    X(EffectSpikes) \
    X(EffectForesight) \
    X(EffectPerishSong) \
    X(EffectSandstorm) \
    X(EffectRollout) \
    X(EffectSwagger) \
    X(EffectFuryCutter) \
    X(EffectAttract) \
    X(EffectFrustration) \
    X(EffectPresent) \
    X(EffectSafeguard) \
    X(EffectThawHit) \
    X(EffectMagnitude) \
    X(EffectBatonPass) \
    X(EffectRapidSpin) \
    X(EffectSonicboom) \
    X(EffectMoonlight) \
    X(EffectHiddenPower) \
    X(EffectRainDance) \
    X(EffectSunnyDay) \
    X(EffectDefenseUpHit) \
    X(EffectAttackUpHit) \
    X(EffectAllStatsUpHit) \
    X(EffectBellyDrum) \
    X(EffectPsychUp) \
    X(EffectMirrorCoat) \
    X(EffectSkullBash) \
    X(EffectTwister) \
    X(EffectEarthquake) \
    X(EffectFutureSight) \
    X(EffectGust) \
    X(EffectStomp) \
    X(EffectSolarBeam) \
    X(EffectThunder) \
    X(EffectTeleport) \
    X(EffectBeatUp) \
    X(EffectSemiInvulnerable) \
    X(EffectDefenseCurl) \
    X(EffectSoftboiled) \
    X(EffectFakeOut) \
    X(EffectUproar) \
    X(EffectStockpile) \
    X(EffectSpitUp) \
    X(EffectSwallow) \
    X(EffectHail) \
    X(EffectTorment) \
    X(EffectFlatter) \
    X(EffectWillOWisp) \
    X(EffectMemento) \
    X(EffectFacade) \
    X(EffectFocusPunch) \
    X(EffectSmellingsalt) \
    X(EffectFollowMe) \
    X(EffectNaturePower) \
    X(EffectCharge) \
    X(EffectTaunt) \
    X(EffectHelpingHand) \
    X(EffectTrick) \
    X(EffectRolePlay) \
    X(EffectWish) \
    X(EffectAssist) \
    X(EffectIngrain) \
    X(EffectSuperpower) \
    X(EffectMagicCoat) \
    X(EffectRecycle) \
    X(EffectRevenge) \
    X(EffectBrickBreak) \
    X(EffectYawn) \
    X(EffectKnockOff) \
    X(EffectEndeavor) \
    X(EffectEruption) \
    X(EffectSkillSwap) \
    X(EffectImprison) \
    X(EffectRefresh) \
    X(EffectGrudge) \
    X(EffectSnatch) \
    X(EffectLowKick) \
    X(EffectSecretPower) \
    X(EffectDoubleEdge) \
    X(EffectTeeterDance) \
    X(EffectMudSport) \
    X(EffectPoisonFang) \
    X(EffectWeatherBall) \
    X(EffectOverheat) \
    X(EffectTickle) \
    X(EffectCosmicPower) \
    X(EffectSkyUppercut) \
    X(EffectBulkUp) \
    X(EffectCalmMind) \
    X(EffectDragonDance) \
    X(EffectCamouflage) \

#define BATTLE_SCRIPT_DECLARE(name) extern u8 BattleScript_##name[BATTLE_SCRIPT_CAPACITY];
BATTLE_SCRIPT_LABELS(BATTLE_SCRIPT_DECLARE)
BATTLE_SCRIPT_EFFECT_LABELS(BATTLE_SCRIPT_DECLARE)
#undef BATTLE_SCRIPT_DECLARE

extern PcAddr gBattleScriptsForMoveEffects[MOVE_EFFECTS_COUNT];
extern PcAddr gBattlescriptsForBallThrow[BALL_THROW_SCRIPTS_COUNT];
extern PcAddr gBattlescriptsForUsingItem[USING_ITEM_SCRIPTS_COUNT];
extern PcAddr gBattlescriptsForRunningByItem[RUNNING_BY_ITEM_SCRIPTS_COUNT];
extern PcAddr gBattlescriptsForSafariActions[SAFARI_ACTION_SCRIPTS_COUNT];

// The script a label names: its object's address, or 0 while the pack left
// the object empty (its first byte 0 and nothing after it, as the zero pack
// leaves every object), so starting it is starting an absent script.
PcAddr BattleScriptLabel(const u8 *label);

// Entry index of one of the tables above; 0 for an index past the table or
// a null entry.
PcAddr BattleScriptEntry(const PcAddr *table, u32 count, u32 index);

// The label each entry table names by index, for the pack's builder and the
// tests' fixtures.
extern const char *const gBattleScriptEffectLabelNames[MOVE_EFFECTS_COUNT];

// --- Tables of string ids the scripts index ---

// The string-id tables that the message commands' table operand names (one
// u16 string id per value of the message chooser), placed here by the pack:
// a table operand is an address inside this object, and an entry is read
// only inside it. Capacity chosen: room for every such table of the scripts.
#define BATTLE_STRING_ID_TABLES_CAPACITY 256
extern u16 gBattleStringIdTables[BATTLE_STRING_ID_TABLES_CAPACITY];

// The message of a missed move by the reason it missed (entry 6 of
// gBattleCommunication); registered, so scripts and game data may name it.
#define MISS_REASONS_COUNT 5
extern const u16 gMissStringIds[MISS_REASONS_COUNT];

// The string id at index of the table at the address a script names, read
// inside the place that holds the table; FALSE (nothing to print) when the
// entry lies outside it.
bool8 BattleStringIdFromTable(PcAddr table, u32 index, u16 *id);
