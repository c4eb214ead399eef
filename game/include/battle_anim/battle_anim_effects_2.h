// The general effect sprites: aimed projectiles, pincers and rings, and the
// particles that orbit, sway or bounce (orbs, hearts, the angel and devil,
// music notes) with the tasks that load and free the notes' palettes; the
// templates of that family and the sequences (game data) they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_EFFECTS_2_ANIMS(X)   \
    X(sAnims_SmallExplosion, 1)          \
    X(sKinesisZapEnergyAnimTable, 1)     \
    X(sCoinAnimTable, 1)                 \
    X(sViceGripAnimTable, 2)             \
    X(sGuillotineAnimTable, 2)           \
    X(sBreathPuffAnimTable, 2)           \
    X(sExplosionAnimTable, 1)            \
    X(sSpeedDustAnimTable, 1)            \
    X(sBellAnimTable, 1)                 \
    X(sEyeSparkleAnimTable, 1)           \
    X(sAngelSpriteAnimTable, 1)          \
    X(sDevilAnimTable, 1)                \
    X(sAnims_FurySwipes, 2)              \
    X(sMovementWavesAnimTable, 2)
#define BATTLE_ANIM_EFFECTS_2_AFFINES(X)          \
    X(sAffineAnims_SmallExplosion, 1)             \
    X(sSwordsDanceBladeAffineAnimTable, 1)        \
    X(sFallingCoinAffineAnimTable, 1)             \
    X(sBulletSeedAffineAnimTable, 1)              \
    X(sRazorWindTornadoAffineAnimTable, 1)        \
    X(sAngerMarkAffineAnimTable, 1)               \
    X(sSoftBoiledEggAffineAnimTable, 3)           \
    X(sThinRingExpandingAffineAnimTable, 2)       \
    X(sThinRingShrinkingAffineAnimTable, 1)       \
    X(sHyperVoiceRingAffineAnimTable, 1)          \
    X(sHiddenPowerOrbAffineAnimTable, 1)          \
    X(sSpitUpOrbAffineAnimTable, 1)               \
    X(sPerishSongMusicNoteAffineAnimTable, 2)     \
    X(sGuardRingAffineAnimTable, 2)               \
    X(sWaterPulseRingAffineAnimTable, 1)
// Tables other effect families show too.
#define BATTLE_ANIM_EFFECTS_2_SHARED_ANIMS(X) X(gMusicNotesAnimTable, 8)
#define BATTLE_ANIM_EFFECTS_2_SHARED_AFFINES(X) \
    X(gAffineAnims_Bite, 8)                     \
    X(gGrowingRingAffineAnimTable, 1)

BATTLE_ANIM_EFFECTS_2_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_EFFECTS_2_AFFINES(EFFECT_AFFINE_EXTERN)
BATTLE_ANIM_EFFECTS_2_SHARED_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_EFFECTS_2_SHARED_AFFINES(EFFECT_AFFINE_EXTERN)
extern const EffectSeqTable<AnimSeq, 8> gMusicNotesAnimTable;
extern const EffectSeqTable<AffineAnimSeq, 8> gAffineAnims_Bite;
extern const EffectSeqTable<AffineAnimSeq, 1> gGrowingRingAffineAnimTable;

// Affine command lists that battler-shaping tasks run from task data.
#define EFFECT_TASK_AFFINE_CMDS 16
PC_ASSET_EXTERN(AffineAnimCmd, sSplashEffectAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sGrowAndShrinkAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sThrashMoveCritterAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sStretchAttackerAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnims_StretchBattlerUp, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sUproarAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);

// The palette tags a music note's palette choice picks (index choice / 2).
#define MUSIC_NOTE_PALETTE_TAGS 4
PC_ASSET_EXTERN(u16, gMusicNotePaletteTagsTable, MUSIC_NOTE_PALETTE_TAGS);
// Six 16-colour palettes, compressed; palettes 0, 2 and 4 are loaded.
#define MUSIC_NOTES2_PAL_WORDS 64
PC_ASSET_EXTERN(u32, gBattleAnimSpritePal_MusicNotes2, MUSIC_NOTES2_PAL_WORDS);
#define MUSIC_NOTES2_BUFFER_SIZE 0x2000
#define TAG_MUSIC_NOTE_PAL_0 10206
#define TAG_MUSIC_NOTE_PAL_1 9999
#define TAG_MUSIC_NOTE_PAL_2 9998
// The tags of the heal bell note and of the red heart projectile.
PC_ASSET_EXTERN(u16, gHealBellMusicNoteTag, 1);
PC_ASSET_EXTERN(u16, gRedHeartProjectileTag, 1);

// --- Templates ---
extern const SpriteTemplate gKinesisZapEnergySpriteTemplate;
extern const SpriteTemplate gSwordsDanceBladeSpriteTemplate;
extern const SpriteTemplate gSonicBoomSpriteTemplate;
extern const SpriteTemplate gAirWaveProjectileSpriteTemplate;
extern const SpriteTemplate gSupersonicRingSpriteTemplate;
extern const SpriteTemplate gScreechRingSpriteTemplate;
extern const SpriteTemplate gMetalSoundSpriteTemplate;
extern const SpriteTemplate gEggThrowSpriteTemplate;
extern const SpriteTemplate gCoinThrowSpriteTemplate;
extern const SpriteTemplate gFallingCoinSpriteTemplate;
extern const SpriteTemplate gBulletSeedSpriteTemplate;
extern const SpriteTemplate gRazorWindTornadoSpriteTemplate;
extern const SpriteTemplate gViceGripSpriteTemplate;
extern const SpriteTemplate gGuillotineSpriteTemplate;
extern const SpriteTemplate gBreathPuffSpriteTemplate;
extern const SpriteTemplate gAngerMarkSpriteTemplate;
extern const SpriteTemplate gPencilSpriteTemplate;
extern const SpriteTemplate gSnoreZSpriteTemplate;
extern const SpriteTemplate gExplosionSpriteTemplate;
extern const SpriteTemplate gSoftBoiledEggSpriteTemplate;
extern const SpriteTemplate gThinRingExpandingSpriteTemplate;
extern const SpriteTemplate gThinRingShrinkingSpriteTemplate;
extern const SpriteTemplate gBlendThinRingExpandingSpriteTemplate;
extern const SpriteTemplate gHyperVoiceRingSpriteTemplate;
extern const SpriteTemplate gUproarRingSpriteTemplate;
extern const SpriteTemplate gSpeedDustSpriteTemplate;
extern const SpriteTemplate gBellSpriteTemplate;
extern SpriteTemplate gHealBellMusicNoteSpriteTemplate;   // tags: gHealBellMusicNoteTag
extern const SpriteTemplate gMagentaHeartSpriteTemplate;
extern SpriteTemplate gRedHeartProjectileSpriteTemplate;  // tags: gRedHeartProjectileTag
extern const SpriteTemplate gRedHeartBurstSpriteTemplate;
extern const SpriteTemplate gRedHeartRisingSpriteTemplate;
extern const SpriteTemplate gHiddenPowerOrbSpriteTemplate;
extern const SpriteTemplate gHiddenPowerOrbScatterSpriteTemplate;
extern const SpriteTemplate gSpitUpOrbSpriteTemplate;
extern const SpriteTemplate gEyeSparkleSpriteTemplate;
extern const SpriteTemplate gAngelSpriteTemplate;
extern const SpriteTemplate gPinkHeartSpriteTemplate;
extern const SpriteTemplate gDevilSpriteTemplate;
extern const SpriteTemplate gFurySwipesSpriteTemplate;
extern const SpriteTemplate gMovementWavesSpriteTemplate;
extern const SpriteTemplate gJaggedMusicNoteSpriteTemplate;
extern const SpriteTemplate gPerishSongMusicNoteSpriteTemplate;
extern const SpriteTemplate gPerishSongMusicNote2SpriteTemplate;
extern const SpriteTemplate gGuardRingSpriteTemplate;
extern const SpriteTemplate gWaterPulseRingSpriteTemplate;
// Copies the pack's tags into the templates whose tags are game data; run
// before each animation.
void SetEffects2TemplateTags(void);

// --- Aimed projectiles, pincers and rings ---
void AnimCirclingFinger(Sprite *sprite);
void AnimVibrateBattlerBack(Sprite *sprite);
void AnimVibrateBattlerBack_Step(Sprite *sprite);
void AnimMovingClamp(Sprite *sprite);
void AnimMovingClamp_Step(Sprite *sprite);
void AnimMovingClamp_End(Sprite *sprite);
void AnimKinesisZapEnergy(Sprite *sprite);
void AnimSwordsDanceBlade(Sprite *sprite);
void AnimSwordsDanceBlade_Step(Sprite *sprite);
void AnimSonicBoomProjectile(Sprite *sprite);
void AnimVoidLines(Sprite *sprite);
void AnimVoidLines_Step(Sprite *sprite);
void AnimCoinThrow(Sprite *sprite);
void AnimFallingCoin(Sprite *sprite);
void AnimFallingCoin_Step(Sprite *sprite);
void AnimBulletSeed(Sprite *sprite);
void AnimBulletSeed_Step1(Sprite *sprite);
void AnimBulletSeed_Step2(Sprite *sprite);
void AnimRazorWindTornado(Sprite *sprite);
void AnimViceGripPincer(Sprite *sprite);
void AnimViceGripPincer_Step(Sprite *sprite);
void AnimGuillotinePincer(Sprite *sprite);
void AnimGuillotinePincer_Step1(Sprite *sprite);
void AnimGuillotinePincer_Step2(Sprite *sprite);
void AnimGuillotinePincer_Step3(Sprite *sprite);
void AnimBreathPuff(Sprite *sprite);
void AnimAngerMark(Sprite *sprite);
void AnimBlendThinRing(Sprite *sprite);
void AnimHyperVoiceRing(Sprite *sprite);
void AnimHyperVoiceRing_WaitEnd(Sprite *sprite);
void AnimUproarRing(Sprite *sprite);
void AnimSoftBoiledEgg(Sprite *sprite);
void AnimSoftBoiledEgg_Step1(Sprite *sprite);
void AnimSoftBoiledEgg_Step2(Sprite *sprite);
void AnimSoftBoiledEgg_Step3(Sprite *sprite);
void AnimSoftBoiledEgg_Step3_Callback1(Sprite *sprite);
void AnimSoftBoiledEgg_Step3_Callback2(Sprite *sprite);
void AnimSoftBoiledEgg_Step4(Sprite *sprite);
void AnimSoftBoiledEgg_Step4_Callback(Sprite *sprite);
void AnimRedHeartProjectile(Sprite *sprite);
void AnimRedHeartProjectile_Step(Sprite *sprite);
void AnimEyeSparkle(Sprite *sprite);
void AnimEyeSparkle_Step(Sprite *sprite);
void AnimFurySwipes(Sprite *sprite);
void AnimMovementWaves(Sprite *sprite);
void AnimMovementWaves_Step(Sprite *sprite);
void AnimGuardRing(Sprite *sprite);

// --- Orbiting orbs, hearts and music notes ---
void AnimOrbitFast(Sprite *sprite);
void AnimOrbitFast_Step(Sprite *sprite);
void AnimOrbitScatter(Sprite *sprite);
void AnimOrbitScatter_Step(Sprite *sprite);
void AnimSpitUpOrb(Sprite *sprite);
void AnimSpitUpOrb_Step(Sprite *sprite);
void AnimMagentaHeart(Sprite *sprite);
void AnimParticleBurst(Sprite *sprite);
void AnimRedHeartRising(Sprite *sprite);
void AnimRedHeartRising_Step(Sprite *sprite);
void AnimPinkHeart(Sprite *sprite);
void AnimPinkHeart_Step(Sprite *sprite);
void AnimAngel(Sprite *sprite);
void AnimDevil(Sprite *sprite);
void AnimBouncingMusicNote(Sprite *sprite);
void AnimBouncingMusicNote_Step(Sprite *sprite);
void AnimJaggedMusicNote(Sprite *sprite);
void AnimJaggedMusicNote_Step(Sprite *sprite);
void AnimHealBellMusicNote(Sprite *sprite);
void AnimPerishSongMusicNote(Sprite *sprite);
void AnimPerishSongMusicNote_Step1(Sprite *sprite);
void AnimPerishSongMusicNote_Step2(Sprite *sprite);
void AnimPerishSongMusicNote2(Sprite *sprite);

// x beside the battler picture's edge towards the field's middle, y a
// quarter of its height above its centre.
void SetSpriteNextToCritterHead(u8 battler, Sprite *sprite);
// Tile number += a × 4 (+ 32 for an odd b); the palette of tag
// gMusicNotePaletteTagsTable[b / 2] (the first for b past them), kept when
// that palette is not loaded.
void SetMusicNotePalette(Sprite *sprite, u8 a, u8 b);

// Palettes 0, 2 and 4 of gBattleAnimSpritePal_MusicNotes2 into the sprite
// palettes of tags 10206, 9999 and 9998; a slot that cannot be had is
// skipped. Ends at once.
void AnimTask_LoadMusicNotesPals(u8 taskId);
void AnimTask_FreeMusicNotesPals(u8 taskId);

// --- Battler-shaping tasks (a battler's own picture scaled, turned, shaken,
// hidden or copied) and two queries answering through args[7] ---
void AnimTask_Withdraw(u8 taskId);
void AnimTask_GrowAndGrayscale(u8 taskId);
void AnimTask_Minimize(u8 taskId);
void CreateMinimizeSprite(Task *task, u8 taskId);
void AnimTask_Splash(u8 taskId);
void AnimTask_GrowAndShrink(u8 taskId);
void AnimTask_ThrashMoveCritterHorizontal(u8 taskId);
void AnimTask_ThrashMoveCritterVertical(u8 taskId);
void AnimTask_AttackerStretchAndDisappear(u8 taskId);
void AnimTask_ExtremeSpeedImpact(u8 taskId);
void AnimTask_ExtremeSpeedCritterReappear(u8 taskId);
void AnimTask_StretchTargetUp(u8 taskId);
void AnimTask_StretchAttackerUp(u8 taskId);
void AnimTask_UproarDistortion(u8 taskId);
void AnimTask_IsFuryCutterHitRight(u8 taskId);
void AnimTask_GetFuryCutterHitCount(u8 taskId);

// --- Screen-effect tasks: the air cutter volley, speed dust, the fake-out
// window, the two background overlays and the sketch ---

// Chosen: room for the overlays' compressed tiles, palettes and tilemaps.
#define ATTRACT_GFX_WORDS 0x800
#define ATTRACT_PAL_WORDS 16
#define ATTRACT_TILEMAP_WORDS 0x400
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractGfx, ATTRACT_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractPal, ATTRACT_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractTilemap, ATTRACT_TILEMAP_WORDS);
// The face's other tilemaps (the one for a target on side 1 is the ghost
// effects' gBattleAnimBgTilemap_ScaryFacePlayer).
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_ScaryFaceOpponent, 0x400);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_ScaryFaceContest, 0x400);
// The speed-dust task's eight start words and its puffs' four offsets.
PC_ASSET_EXTERN(s16, sSpeedDustStartWords, 8);
struct SpeedDustPos
{
    s16 x, y;
};
PC_ASSET_EXTERN(SpeedDustPos, sSpeedDustPosTable, 4);

void AnimTask_AirCutterProjectile(u8 taskId);
void AnimAirWaveProjectile(Sprite *sprite);
void AnimTask_SpeedDust(u8 taskId);
void AnimSpeedDust(Sprite *sprite);
void AnimTask_FakeOut(u8 taskId);
void AnimTask_HeartsBackground(u8 taskId);
void AnimTask_ScaryFace(u8 taskId);
void AnimTask_SketchDrawCritter(u8 taskId);
void AnimPencil(Sprite *sprite);
