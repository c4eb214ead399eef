// The battle animations as the battle engine, the controllers and the
// effect library see them: battler positions, sides and picture geometry,
// the animation script interpreter and its launchers, the sprite motion
// kernels, the affine routines, ball send-out and healthbox effects.
#pragma once
#include "battle/battle.h"
#include "constants/battle.h"
#include "critter/critter_gfx.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

struct Critter;

// --- Positions and sides ---
// 0 for the player's side, 1 for the opponent's (bit 0 of the position); a
// battler id above 3 or without a position reads as the opponent's side.
u8 GetBattlerSide(u8 battler);
// B_POSITION_NONE for a battler id above 3.
u8 GetBattlerPosition(u8 battler);
// The battler standing at a position (0-3); gBattlersCount when none.
u8 GetBattlerAtPosition(u8 position);
// TRUE when the battle type has the double-battle bit.
bool8 IsDoubleBattle(void);
// Always FALSE: there are no contests.
bool8 IsContest(void);
u8 GetSpritePalIdxByBattler(u8 battler);
u8 GetSpritePalIdxByPosition(u8 position);
// The battler has a position and its party creature has HP.
bool8 IsBattlerSpritePresent(u8 battler);
bool8 IsBattlerSpriteVisible(u8 battler);
// The sprite of a battler selector (0 attacker, 1 target, 2 the attacker's
// partner, 3 and up the target's partner); 0xFF when it is not there.
u8 GetAnimBattlerSpriteId(u8 animBattler);

// --- Picture geometry ---
#define BATTLER_COORD_X 0
#define BATTLER_COORD_Y 1
#define BATTLER_COORD_X_2 2
#define BATTLER_COORD_Y_PIC_OFFSET 3
#define BATTLER_COORD_Y_PIC_OFFSET_DEFAULT 4

#define BATTLER_COORD_ATTR_HEIGHT 0
#define BATTLER_COORD_ATTR_WIDTH 1
#define BATTLER_COORD_ATTR_TOP 2
#define BATTLER_COORD_ATTR_BOTTOM 3
#define BATTLER_COORD_ATTR_LEFT 4
#define BATTLER_COORD_ATTR_RIGHT 5
#define BATTLER_COORD_ATTR_RAW_BOTTOM 6

#define SPECIES_GLYPHET 201
#define SPECIES_SKYFORM 385
#define SKYFORM_FORMS 4
#define ENEMY_ELEVATION_COUNT 412   // species 0-411

// Each position's resting point, in single (0-3) and in double battles
// (4-7), as game data.
struct BattlerCoords
{
    u8 x;
    u8 y;
};
PC_ASSET_EXTERN(BattlerCoords, sBattlerCoords, 2 * MAX_BATTLERS_COUNT);
// Pixels an opponent's picture is raised, by species.
PC_ASSET_EXTERN(u8, gEnemyCritterElevation, ENEMY_ELEVATION_COUNT);
// The weather-form species by form: front picture data, back picture y
// offset, elevation.
PC_ASSET_EXTERN(CritterCoords, gSkyformFrontSpriteCoords, SKYFORM_FORMS);
PC_ASSET_EXTERN(u8, sSkyformBackSpriteYCoords, SKYFORM_FORMS);
PC_ASSET_EXTERN(u8, sSkyformElevations, SKYFORM_FORMS);

// The letter (0-27) of the letter-form species for a personality.
u8 GetGlyphetLetter(u32 personality);
u8 GetBattlerSpriteCoord(u8 battler, u8 coordType);
u8 GetBattlerSpriteCoord2(u8 battler, u8 coordType);
// The centre of a battler's picture, where most effects start or aim.
s16 CentreX(u8 battler);
s16 CentreY(u8 battler);
// Whether the attacker is on the opponent's side, which mirrors most effects.
bool8 AttackerOnOpponentSide(void);
// Whether a battler is on the opponent's side.
bool8 BattlerOnOpponentSide(u8 battler);
u8 GetBattlerSpriteDefault_Y(u8 battler);
u8 GetSubstituteSpriteDefault_Y(u8 battler);
u8 GetGhostSpriteDefault_Y(u8 battler);
u8 GetBattlerYCoordWithElevation(u8 battler);
u8 GetBattlerElevation(u8 battler, u16 species);
u8 GetBattlerYDelta(u8 battler, u16 species);
u8 GetBattlerSpriteFinal_Y(u8 battler, u16 species, bool8 a3);
s16 GetBattlerSpriteCoordAttr(u8 battler, u8 attr);
void SetAverageBattlerPositions(u8 battler, bool8 respectCritterPicOffsets, s16 *x, s16 *y);
// 64 when no battler has the sprite.
u16 GetBattlerYDeltaFromSpriteId(u8 spriteId);

// --- Priorities ---
u8 GetBattlerSpriteSubpriority(u8 battler);
u8 GetBattlerSpriteBGPriority(u8 battler);
u8 GetBattlerSpriteBGPriorityRank(u8 battler);
void InitPrioritiesForVisibleBattlers(void);
void SetPriorityForVisibleBattlers(u8 priority);

// --- Animation scripts ---
#define ANIM_MOVES_COUNT 356
#define ANIM_STATUS_COUNT 9
#define ANIM_GENERAL_COUNT 28
#define ANIM_SPECIAL_COUNT 7
// Chosen: room for every script of the game's four tables.
#define ANIM_SCRIPT_BLOCK_SIZE 0x18000
// Chosen: picture and palette entries 0-319 (the game has 289 and more).
#define ANIM_GFX_COUNT 320
// Chosen: room for the compressed sheets and palettes the tables name.
#define ANIM_GFX_DATA_SIZE 0x40000
#define ANIM_GFX_TAG_BASE 10000
#define ANIM_GFX_SLOTS 8
#define ANIM_ARGS_COUNT 8    // words an argument list fills
#define ANIM_ARGS_STORE 16   // words setarg and jumpargeq reach
#define ANIM_ARG_SIGNAL 15   // the answer cell of a query task
#define ANIM_COMMANDS_PER_POLL 4096
#define ANIM_SOUND_WAIT_FRAMES 90
// An animation script still running after 60 seconds of frames is cut.
#define ANIM_SCRIPT_FRAME_LIMIT (60 * 60)

PC_ASSET_EXTERN(PcAddr, gBattleAnims_Moves, ANIM_MOVES_COUNT);
PC_ASSET_EXTERN(PcAddr, gBattleAnims_StatusConditions, ANIM_STATUS_COUNT);
PC_ASSET_EXTERN(PcAddr, gBattleAnims_General, ANIM_GENERAL_COUNT);
PC_ASSET_EXTERN(PcAddr, gBattleAnims_Special, ANIM_SPECIAL_COUNT);
PC_ASSET_EXTERN(u8, gBattleAnimScripts, ANIM_SCRIPT_BLOCK_SIZE);
PC_ASSET_EXTERN(StoredSpriteSheet, gBattleAnimPicTable, ANIM_GFX_COUNT);
PC_ASSET_EXTERN(StoredSpritePalette, gBattleAnimPaletteTable, ANIM_GFX_COUNT);
PC_ASSET_EXTERN(u8, gBattleAnimGfxData, ANIM_GFX_DATA_SIZE);

// Moves whose animation plays the music at half volume.
extern const u16 gMovesWithQuietBGM[];

extern bool8 gAnimScriptActive;
extern void (*gAnimScriptCallback)(void);
extern u8 gAnimVisualTaskCount;
extern u8 gAnimSoundTaskCount;
// Words 0-7 take the argument lists; the script reaches all 16.
extern s16 gBattleAnimArgs[ANIM_ARGS_STORE];
extern u8 gBattleAnimAttacker;
extern u8 gBattleAnimTarget;
extern u16 gAnimBattlerSpecies[MAX_BATTLERS_COUNT];
extern u8 gAnimMoveTurn;
extern u16 gAnimMovePower;
extern s32 gAnimMoveDmg;
extern u8 gAnimFriendship;
extern u16 gWeatherMoveAnim;
extern DisableStruct *gAnimDisableStructPtr;
extern u8 gAnimCustomPanning;
// The battler-background follow tasks (0xFF none) and the background fade
// state; the script's end waits for the tasks.
extern u8 sCritterAnimTaskIdArray[2];
extern u8 sAnimBackgroundFadeState;

void ClearBattleAnimationVars(void);
// Starts the script at an entry of one of the four tables. The caller sets
// gBattleAnimAttacker and gBattleAnimTarget first.
void LaunchBattleAnimation(const PcAddr *animsTable, u16 tableId, bool8 isMoveAnim);
void DoMoveAnim(u16 move);
// Plays status animation 0-8 on the battler; clears its statusAnimActive
// when the script ends.
void LaunchStatusAnimation(u8 battler, u8 statusAnimId);
void RunAnimScriptCommand(void);
void WaitAnimFrameCount(void);
void DestroyAnimSprite(Sprite *sprite);
void DestroyAnimVisualTask(u8 taskId);
void DestroyAnimSoundTask(u8 taskId);
void AddSpriteIndex(u16 index);
void ClearSpriteIndex(u16 index);
bool8 IsSpeciesNotGlyphet(u16 species);
// The script's position (null when none runs).
const u8 *GetAnimScriptPosition(void);

// Loads the sheet and palette of an animation graphics entry (tag 10000 +
// index) from the game data; FALSE when the entry names neither.
bool8 LoadAnimGfxByIndex(u16 index);

// --- Send-out, shiny sparkle and healthboxes ---
// The shiny check of a battler coming onto the field: marks it tried, and
// for a visible shiny creature reports it online and starts the sparkles;
// finished at once otherwise, or when the sparkles are over
// (battle_anim_special.cpp).
void TryShinyAnimation(u8 battler, Critter *critter);
// Sends out gActiveBattler's creature from its ball: 0xFF the player's
// throw, 0xFE the opponent's drop, any other value a throw at the battler
// at position 1 with that shake outcome. gDoingBattleAnim and the battler's
// ballAnimActive stay set until the creature has grown out of the ball.
// Always 0 (critterball.cpp).
u8 DoCritterBallSendOutAnimation(s16 pan, u8 kindOfThrow);
// Slides the battler's healthbox in from the side of the screen (23
// frames; position 2's starts 20 frames later).
void StartHealthboxSlideIn(u8 battler);
// Shakes the battler's healthbox for 21 frames.
void DoHitAnimHealthboxEffect(u8 battler);
#define TAG_HEALTHBOX_PAL 55039
#define TAG_HEALTHBAR_PAL 55044
#define TAG_HEALTHBOX_LEVELUP_PAL 55049
#define TAG_HEALTHBAR_LEVELUP_PAL 55050
// The level-up flash's private healthbox palettes: copies of the box's and
// the bar's current colours that the battler's healthbox sprites use until
// they are freed (battle_anim_special.cpp). A palette that cannot be
// allocated leaves that part on the shared palette (0xFF).
void DoLoadHealthboxPalsForLevelUp(u8 *paletteId1, u8 *paletteId2, u8 battler);
void DoFreeHealthboxPalsForLevelUp(u8 battler);
// Copies the battler's sprite picture and palette into anim BG1 (FALSE)
// or anim BG2 (TRUE) and hides the sprite; the reset clears that layer and
// zeroes its scroll.
void MoveBattlerSpriteToBG(u8 battler, bool8 toBG_2);
void ResetBattleAnimBg(bool8 toBG2);

// --- Sound panning and sound tasks ---
#define SOUND_PAN_ATTACKER -64
#define SOUND_PAN_TARGET 63
// A pan written for a player-side attacker and an opponent-side target,
// turned into the real one; clamped to -64..63.
s8 BattleAnimAdjustPanning(s8 pan);
// The pan flipped for an opponent-side attacker; not clamped.
s8 BattleAnimAdjustPanning2(s8 pan);
s16 KeepPanInRange(s16 panArg, s32 oldPan);
s16 CalculatePanIncrement(s16 sourcePan, s16 targetPan, s16 incrementPan);
void Task_PanFromInitialToTarget(u8 taskId);
void Task_LoopAndPlaySE(u8 taskId);
void Task_WaitAndPlaySE(u8 taskId);

// --- Battle backgrounds of the animations ---
#define ANIM_BACKGROUND_COUNT 27
// Chosen: room for the compressed backdrop pictures the table names.
#define ANIM_BACKGROUND_GFX_SIZE 0x20000
// LZ77 data: tiles, one 16-colour palette, a tilemap.
struct BattleAnimBackground
{
    PcAddr image;
    PcAddr palette;
    PcAddr tilemap;
};
static_assert(sizeof(BattleAnimBackground) == 12);
PC_ASSET_EXTERN(BattleAnimBackground, gBattleAnimBackgroundTable, ANIM_BACKGROUND_COUNT);
PC_ASSET_EXTERN(u8, gBattleAnimBackgroundGfx, ANIM_BACKGROUND_GFX_SIZE);

// Loads backdrop bgId onto BG3 and into background palette 2; one above 26,
// or with an address that names no data, loads nothing.
void LoadMoveBg(u16 bgId);
void LoadDefaultBg(void);
// Sets the palette of each entry of a 32 x 32 tilemap (32 x 64 when
// largeScreen) and adds offset to it; a null tilemap is left alone.
void RelocateBattleBgPal(u16 paletteNum, u16 *dest, s32 offset, bool8 largeScreen);
void Task_InitUpdateCritterBg(u8 taskId);
void Task_ClearCritterBg(u8 taskId);
void Task_ClearCritterBgStatic(u8 taskId);
void Task_FadeToBg(u8 taskId);

// --- Palette masks and animation backgrounds ---
// Masks: bit i < 16 is background palette i, bit 16 + i sprite palette i.
#define ANIM_BATTLE_BG_PALETTES_MASK 0x0E
#define ANIM_BG1_PALETTE 8
#define ANIM_BG2_PALETTE 9
#define ANIM_BG1_TILES_OFFSET 0x200
#define ANIM_BG2_TILES_OFFSET 0x300
#define ANIM_BG_TILES_BYTES 0x2000
#define ANIM_BATTLE_BG_PALETTE 2

struct BattleAnimBgData
{
    u8 *bgTiles;
    u16 *bgTilemap;
    u8 paletteId;
    u8 bgId;
    u16 tilesOffset;
};

u32 GetBattlePalettesMask(bool8 battleBackground, bool8 attacker, bool8 target, bool8 attackerPartner,
                          bool8 targetPartner, bool8 anim1, bool8 anim2);
u32 GetBattleCritterSpritePalettesMask(bool8 playerLeft, bool8 playerRight, bool8 foeLeft, bool8 foeRight);
// Palettes 0-31; a higher one is left alone.
void SetGreyscaleOrOriginalPalette(u16 paletteNum, bool8 restoreOriginalColor);
void GetBattleAnimBg1Data(BattleAnimBgData *out);
// bgId 1 gives anim BG1, any other value anim BG2.
void GetBattleAnimBgData(BattleAnimBgData *out, u32 bgId);
void GetBattleAnimBgDataByPriorityRank(BattleAnimBgData *out, u8 unused);
// These do nothing while the battle's work buffers are not allocated.
void InitBattleAnimBg(u32 bgId);
void AnimLoadCompressedBgGfx(u32 bgId, const u32 *src, u32 tilesOffset);
void InitAnimBgTilemapBuffer(u32 bgId, const void *src);
void AnimLoadCompressedBgTilemap(u32 bgId, const u32 *src);
u8 GetBattleBgPaletteNum(void);
void ToggleBg3Mode(bool8 largeScreenSize);

// --- Shared effect sprites and tasks ---
#define TAG_ATTACKER_TRACE_PAL 10097
#define TAG_MOVE_EFFECT_CRITTER_1 55125
#define TAG_MOVE_EFFECT_CRITTER_2 55126
#define MOVE_EFFECT_CRITTER_SHEET_SIZE 0x800
#define MOVE_EFFECT_CRITTER_TEMPLATES 2
#define MOVE_EFFECT_CRITTER_BUFFER_SIZE 0x2000
// The two extra-creature sheets' pictures, one after the other, and the
// first template's tile and palette tags.
PC_ASSET_EXTERN(u8, sMoveEffectCritterSheetGfx, MOVE_EFFECT_CRITTER_TEMPLATES *MOVE_EFFECT_CRITTER_SHEET_SIZE);
PC_ASSET_EXTERN(u16, sMoveEffectCritterTemplate0Tags, 2);

// The attribute records effect templates share: shape by size, affine mode
// (off, normal, double) and object mode (normal, blend).
#define ANIM_OAM_SIZES(X) \
    X(8x8, OAM_SQUARE, 0) X(16x16, OAM_SQUARE, 1) X(32x32, OAM_SQUARE, 2) X(64x64, OAM_SQUARE, 3) \
    X(16x8, OAM_WIDE, 0) X(32x8, OAM_WIDE, 1) X(32x16, OAM_WIDE, 2) X(64x32, OAM_WIDE, 3)         \
    X(8x16, OAM_TALL, 0) X(8x32, OAM_TALL, 1) X(16x32, OAM_TALL, 2) X(32x64, OAM_TALL, 3)
#define ANIM_OAM_DECLARE(dims, shape, size)                    \
    extern const OamData gOamData_AffineOff_ObjNormal_##dims;    \
    extern const OamData gOamData_AffineNormal_ObjNormal_##dims; \
    extern const OamData gOamData_AffineDouble_ObjNormal_##dims; \
    extern const OamData gOamData_AffineOff_ObjBlend_##dims;     \
    extern const OamData gOamData_AffineNormal_ObjBlend_##dims;  \
    extern const OamData gOamData_AffineDouble_ObjBlend_##dims;
ANIM_OAM_SIZES(ANIM_OAM_DECLARE)
#undef ANIM_OAM_DECLARE

void AnimSpriteOnCritterPos(Sprite *sprite);
void TranslateAnimSpriteToTargetCritterLocation(Sprite *sprite);
void AnimThrowProjectile(Sprite *sprite);
void AnimTravelDiagonally(Sprite *sprite);
void AnimTranslateLinearAndFlicker(Sprite *sprite);
void AnimTranslateLinearAndFlicker_Flipped(Sprite *sprite);
void AnimSpinningSparkle(Sprite *sprite);
void AnimWeatherBallUp(Sprite *sprite);
void AnimWeatherBallDown(Sprite *sprite);
void AnimTask_AlphaFadeIn(u8 taskId);
void AnimTask_BlendCritterInAndOut(u8 taskId);
// Task word 0 holds the first colour to blend; the caller sets it.
void AnimTask_BlendCritterInAndOutSetup(Task *task);
void AnimTask_BlendPalInAndOutByTag(u8 taskId);
void AnimTask_GetFrustrationPowerLevel(u8 taskId);
void AnimTask_AttackerPunchWithTrace(u8 taskId);
// -1 when the battler has no sprite or no sprite slot is free.
s16 CloneBattlerSpriteWithBlend(u8 animBattler);
void DestroySpriteWithActiveSheet(Sprite *sprite);
// MAX_SPRITES when no sprite is free or spriteId names none.
u8 CreateInvisibleSpriteCopy(s32 battlerId, u8 spriteId, s32 species);
// MAX_SPRITES for a template id above 1, without picture buffers or heap
// room.
u8 CreateAdditionalCritterSpriteForMoveAnim(u16 species, bool8 isBackpic, u8 templateId, s16 x, s16 y,
                                            u8 subpriority, u32 personality, u32 trainerId, u32 battlerId,
                                            bool32 ignoreQuadrix);
void DestroySpriteAndFreeResources_(Sprite *sprite);
void DestroyAnimSpriteAfterTimer(Sprite *sprite);
// A particle circling on a flat ellipse as it rises, faster near its end;
// the twister's leaves and rocks.
void AnimMoveTwisterParticle(Sprite *sprite);

// --- Callback chaining and placement ---
// The follow-up callback in data words 6 and 7 (its address, low half
// first); one that names no code runs as SpriteCallbackDummy.
void StoreSpriteCallbackInData6(Sprite *sprite, SpriteCallback callback);
void SetCallbackToStoredInData6(Sprite *sprite);
void RunStoredCallbackWhenAnimEnds(Sprite *sprite);
void RunStoredCallbackWhenAffineAnimEnds(Sprite *sprite);
void WaitAnimForDuration(Sprite *sprite);
void StorePointerInVars(s16 *lo, s16 *hi, const void *ptr);
void *LoadPointerFromVars(s16 lo, s16 hi);
void DestroySpriteAndMatrix(Sprite *sprite);
void DestroyAnimSpriteAndDisableBlend(Sprite *sprite);
void DestroyAnimVisualTaskAndDisableBlend(u8 taskId);
void EndUnkPaletteAnim(Sprite *sprite);
void InitSpritePosToAnimAttacker(Sprite *sprite, bool8 respectCritterPicOffsets);
void InitSpritePosToAnimTarget(Sprite *sprite, bool8 respectCritterPicOffsets);
void SetSpriteCoordsToAnimAttackerCoords(Sprite *sprite);
void SetAnimSpriteInitialXOffset(Sprite *sprite, s16 xOffset);
void SetSpritePrimaryCoordsFromSecondaryCoords(Sprite *sprite);

// --- Motion kernels ---
// Word layout of the line set-ups: data[0] frames (or a speed), data[1]
// start x, data[2] end x, data[3] start y, data[4] end y.
void TranslateSpriteLinear(Sprite *sprite);
void TranslateSpriteLinearById(Sprite *sprite);
void ConvertPosDataToTranslateLinearData(Sprite *sprite);
void AnimPosToTranslateLinear(Sprite *sprite);
void TranslateSpriteToBattleTargetPos(Sprite *sprite);
void SetupAndStartSpriteLinearTranslationToAttacker(Sprite *sprite);
void InitSpriteDataForLinearTranslation(Sprite *sprite);
void TranslateSpriteLinearFixedPoint(Sprite *sprite);
void TranslateSpriteLinearByIdFixedPoint(Sprite *sprite);
void TranslateSpriteLinearFixedPointIconFrame(Sprite *sprite);
void Trade_MoveSelectedCritterToTarget(Sprite *sprite);
void TranslateSpriteLinearAndFlicker(Sprite *sprite);
void InitAnimLinearTranslation(Sprite *sprite);
bool8 AnimTranslateLinear(Sprite *sprite);
void AnimTranslateLinear_WithFollowup(Sprite *sprite);
void StartAnimLinearTranslation(Sprite *sprite);
void PlayerThrowBall_StartAnimLinearTranslation(Sprite *sprite);
void PlayerThrowBall_AnimTranslateLinear_WithFollowup(Sprite *sprite);
void InitAnimLinearTranslationWithSpeed(Sprite *sprite);
void InitAnimLinearTranslationWithSpeedAndPos(Sprite *sprite);
void InitAnimFastLinearTranslation(Sprite *sprite);
bool8 AnimFastTranslateLinear(Sprite *sprite);
void AnimFastTranslateLinearWaitEnd(Sprite *sprite);
void InitAndRunAnimFastLinearTranslation(Sprite *sprite);
void InitAnimFastLinearTranslationWithSpeed(Sprite *sprite);
void InitAnimFastLinearTranslationWithSpeedAndPos(Sprite *sprite);
void InitAnimArcTranslation(Sprite *sprite);
bool8 TranslateAnimHorizontalArc(Sprite *sprite);
bool8 TranslateAnimVerticalArc(Sprite *sprite);
void TranslateSpriteInCircle(Sprite *sprite);
void TranslateSpriteInGrowingCircle(Sprite *sprite);
void TranslateSpriteInEllipse(Sprite *sprite);
void TranslateSpriteInLissajousCurve(Sprite *sprite);
// Steps the throwing trainer's picture by the throw's offsets.
void UpdatePlayerPosInThrowAnim(Sprite *sprite);

// --- Affine and rotation-scale routines ---
// Sprite ids 64 and up are ignored.
void SetSpriteRotScale(u8 spriteId, s16 xScale, s16 yScale, u16 rotation);
void PrepareBattlerSpriteForRotScale(u8 spriteId, u8 objMode);
void ResetSpriteRotScale(u8 spriteId);
void SetBattlerSpriteYOffsetFromRotation(u8 spriteId);
void TrySetSpriteRotScale(Sprite *sprite, bool8 recalcCenterVector, s16 xScale, s16 yScale, u16 rotation);
void TryResetSpriteAffineState(Sprite *sprite);
bool8 ShouldRotScaleSpeciesBeFlipped(void);
u16 ArcTan2_(s16 x, s16 y);
u16 ArcTan2Neg(s16 a, s16 b);
void SetBattlerSpriteYOffsetFromYScale(u8 spriteId);
void SetBattlerSpriteYOffsetFromOtherYScale(u8 spriteId, u8 otherSpriteId);
void PrepareAffineAnimInTaskData(Task *task, u8 spriteId, const AffineAnimCmd *affineAnimCmds);
// TRUE while the sequence runs; a command past the array's place reads as
// the end.
bool8 RunAffineAnimFromTaskData(Task *task);
void BattleAnimHelper_SetSpriteSquashParams(Task *task, u8 spriteId, s16 xScaleStart, s16 yScaleStart,
                                            s16 xScaleEnd, s16 yScaleEnd, u16 duration);
u8 BattleAnimHelper_RunSpriteSquash(Task *task);
// Moves a sprite n tiles on in its sheet, the sheet start with them: its
// animation's frames count from the sheet start and so keep the offset.
void ShiftSpriteTiles(Sprite *sprite, s32 n);

// --- Script commands ---
// X(opcode, name, operand kinds): b a byte, h 16 bits, w a 32-bit address,
// l an argument list (a count byte and that many 16-bit words).
#define BATTLE_ANIM_COMMANDS(X)            \
    X(0, loadspritegfx, "h")               \
    X(1, unloadspritegfx, "h")             \
    X(2, createsprite, "wbl")              \
    X(3, createvisualtask, "wbl")          \
    X(4, delay, "b")                       \
    X(5, waitforvisualfinish, "")          \
    X(6, nop, "")                          \
    X(7, nop2, "")                         \
    X(8, end, "")                          \
    X(9, playse, "h")                      \
    X(10, critterbg, "b")                  \
    X(11, clearcritterbg, "b")             \
    X(12, setalpha, "bb")                  \
    X(13, blendoff, "")                    \
    X(14, call, "w")                       \
    X(15, return, "")                      \
    X(16, setarg, "bh")                    \
    X(17, choosetwoturnanim, "ww")         \
    X(18, jumpifmoveturn, "bw")            \
    X(19, goto, "w")                       \
    X(20, fadetobg, "b")                   \
    X(21, restorebg, "")                   \
    X(22, waitbgfadeout, "")               \
    X(23, waitbgfadein, "")                \
    X(24, changebg, "b")                   \
    X(25, playsewithpan, "hb")             \
    X(26, setpan, "b")                     \
    X(27, panse, "hbbbb")                  \
    X(28, loopsewithpan, "hbbb")           \
    X(29, waitplaysewithpan, "hbb")        \
    X(30, setbldcnt, "h")                  \
    X(31, createsoundtask, "wl")           \
    X(32, waitsound, "")                   \
    X(33, jumpargeq, "bhw")                \
    X(34, critterbg_static, "b")           \
    X(35, clearcritterbg_static, "b")      \
    X(36, jumpifcontest, "w")              \
    X(37, fadetobgfromset, "bbb")          \
    X(38, panse_adjustnone, "hbbbb")       \
    X(39, panse_adjustall, "hbbbb")        \
    X(40, splitbgprio, "b")                \
    X(41, splitbgprio_all, "")             \
    X(42, splitbgprio_foes, "b")           \
    X(43, invisible, "b")                  \
    X(44, visible, "b")                    \
    X(45, teamattack_moveback, "b")        \
    X(46, teamattack_movefwd, "b")         \
    X(47, stopsound, "")

#define BATTLE_ANIM_COMMAND_COUNT 48

// The bytes of a command with an empty argument list, its opcode counted.
constexpr u32 BattleAnimCommandSize(const char *kinds)
{
    u32 size = 1;
    for (u32 i = 0; kinds[i] != '\0'; i++)
        size += kinds[i] == 'h' ? 2 : kinds[i] == 'w' ? 4 : 1;
    return size;
}

// The operand kinds of an opcode; null above 47.
const char *BattleAnimCommandKinds(u8 opcode);
