// The sprite callbacks of the battle flow: the VS letters, the wild and ally
// entrances, flicker, the opponent's faint slide, the target blink, the
// bounce of the active battler and its healthbox, and the player's throw.
#include "battle/battle_sprite_callbacks.h"

#include <string.h>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/palette.h"
#include "system/sound.h"
#include "system/trig.h"

// One signed x value per step of the throw animation; UpdatePlayerPosInThrowAnim indexes it by the
// animation command and checks the index against the same PLAYER_THROW_STEPS.
PC_ASSET_DATA(s8, sPlayerThrowXTranslation, PLAYER_THROW_STEPS);

u32 sFlickerArray[FLICKER_ARRAY_WORDS];

#define SE_MUGSHOT 97
#define VS_LETTER_TAG 10000
#define WILD_TINT_PALETTES 0x20000   // sprite palette 1
#define WILD_TINT_LEVEL 10
#define WILD_TINT_COLOR 0x2108
#define WILD_CRY_PAN 25
#define FAINT_ROW_BYTES 256
#define PHASE_HEALTHBOX 128
#define PHASE_CRITTER 192

// The entrance and faint-slide callbacks poll this each frame and return early while the flag is
// set, so nothing moves before it is cleared.
static bool IntroSlideWaits(void)
{
    return (gIntroSlideFlags & INTRO_SLIDE_FLAG_WAIT) != 0;
}

// The unsigned cast comes before the modulo, so a negative data[0] such as -1 becomes 65535 rather
// than giving a negative remainder. The result can index the per-battler arrays.
static u8 BattlerOf(const Sprite *sprite)
{
    return (u8)((u16)sprite->data[0] % MAX_BATTLERS_COUNT);
}

void SpriteCallbackDummy_2(Sprite *sprite)
{
    (void)sprite;
}

// --- VS letters ---

void SpriteCB_VsLetterDummy(Sprite *sprite)
{
    (void)sprite;
}

void SpriteCB_VsLetterInit(Sprite *sprite)
{
    StartSpriteAffineAnim(sprite, 1);
    PlaySE(SE_MUGSHOT);
    sprite->callback = SpriteCB_VsLetter;
}

void SpriteCB_VsLetter(Sprite *sprite)
{
    // data[2] counts in 1/256 pixel and grows by 384, so the letter moves 1.5 pixels a frame: from
    // 0 the whole steps are 0, 1, 3, 4. data[1] is the fixed start and data[0] picks the
    // direction.
    s16 step = (s16)(sprite->data[2] / 256);
    sprite->x = (s16)(sprite->data[0] != 0 ? sprite->data[1] + step : sprite->data[1] - step);
    sprite->data[2] = (s16)(sprite->data[2] + 384);
    if (sprite->affineAnimEnded)
    {
        FreeSpriteTilesByTag(VS_LETTER_TAG);
        FreeSpritePaletteByTag(VS_LETTER_TAG);
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
    }
}

// --- Entrances ---

void SpriteCB_EnemyCritter(Sprite *sprite)
{
    sprite->callback = SpriteCB_MoveWildCritterToRight;
    StartSpriteAnimIfDifferent(sprite, 0);
    // Start and target level are both 10, so this holds the tint instead of fading;
    // SpriteCB_WildCritterShowHealthbox later runs it from 10 down to 0.
    BeginNormalPaletteFade(WILD_TINT_PALETTES, 0, WILD_TINT_LEVEL, WILD_TINT_LEVEL, WILD_TINT_COLOR);
}

void SpriteCB_MoveWildCritterToRight(Sprite *sprite)
{
    if (IntroSlideWaits())
        return;
    // The test below is for exactly zero, so x2 must start negative and even: -240 arrives after
    // 120 frames, while an odd offset would step from -1 to 1 and miss it.
    sprite->x2 = (s16)(sprite->x2 + 2);
    if (sprite->x2 == 0)
    {
        PlayCry_Normal((u16)sprite->data[2], WILD_CRY_PAN);
        sprite->callback = SpriteCB_WildCritterShowHealthbox;
    }
}

void SpriteCB_WildCritterShowHealthbox(Sprite *sprite)
{
    if (!sprite->animEnded)
        return;
    u8 battler = BattlerOf(sprite);
    StartHealthboxSlideIn(battler);
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
    sprite->callback = SpriteCallbackDummy_2;
    StartSpriteAnimIfDifferent(sprite, 0);
    BeginNormalPaletteFade(WILD_TINT_PALETTES, 0, WILD_TINT_LEVEL, 0, WILD_TINT_COLOR);
}

void SpriteCB_AllyCritter(Sprite *sprite)
{
    sprite->callback = oac_critter_ally_;
}

void oac_critter_ally_(Sprite *sprite)
{
    if (IntroSlideWaits())
        return;
    sprite->x2 = (s16)(sprite->x2 - 2);
    if (sprite->x2 == 0)
    {
        sprite->data[1] = 0;
        sprite->callback = SpriteCB_Idle;
    }
}

void SpriteCB_Idle(Sprite *sprite)
{
    (void)sprite;
}

void SetIdleSpriteCallback(Sprite *sprite)
{
    sprite->callback = SpriteCB_Idle;
}

// --- Flicker ---

void SpriteCB_InitFlicker(Sprite *sprite)
{
    sprite->data[3] = 6;
    sprite->data[4] = 1;
    sprite->callback = SpriteCB_Flicker;
}

void SpriteCB_Flicker(Sprite *sprite)
{
    sprite->data[4]--;
    if (sprite->data[4] != 0)
        return;
    sprite->data[4] = 8;
    sprite->invisible ^= 1;
    sprite->data[3]--;
    // Six toggles fall on calls 1, 9, 17, 25, 33 and 41; the sixth ends the flicker and leaves the
    // sprite visible whatever state it began in.
    if (sprite->data[3] == 0)
    {
        sprite->invisible = FALSE;
        sprite->callback = SpriteCallbackDummy_2;
        sFlickerArray[0] = 0;
    }
}

// --- Opponent faint ---

// The form the personality of the letter-form species picks, and its entry
// of the front picture coordinates.
static u16 FaintCoordsEntry(u8 battler, u16 species)
{
    if (species == SPECIES_GLYPHET)
    {
        u32 personality =
            GetCritterData3(&gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE], CRITTER_FIELD_PERSONALITY, nullptr);
        u8 letter = GetGlyphetLetter(personality);
        // Letter 0 uses the species' own entry and the others follow from 413: letter 1 reads
        // entry 413, letter 5 entry 417.
        return letter == 0 ? SPECIES_GLYPHET : (u16)(412 + letter);
    }
    // Entries above 412 belong to the letters, so a species number up there falls back to entry 0.
    if (species > 412)
        return 0;
    return species;
}

void SpriteCB_FaintOpponentCritter(Sprite *sprite)
{
    u8 battler = BattlerOf(sprite);
    u16 species = gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->battlerData[battler].transformSpecies != 0
                      ? gBattleSpritesDataPtr->battlerData[battler].transformSpecies
                      : (u16)sprite->data[2];
    u8 yOffset;
    if (species == SPECIES_SKYFORM)
    {
        u8 form = gBattleCritterForms[battler];
        yOffset = gSkyformFrontSpriteCoords[form < SKYFORM_FORMS ? form : 0].y_offset;
    }
    else
    {
        yOffset = gCritterFrontPicCoords[FaintCoordsEntry(battler, species)].y_offset;
    }
    // A larger offset needs fewer 8-pixel steps: a y_offset of 0 gives 8, a y_offset of 16 gives
    // 6.
    sprite->data[3] = (s16)(8 - yOffset / 8);
    sprite->data[4] = 1;
    sprite->callback = SpriteCB_AnimFaintOpponent;
}

// Every second call drops the sprite 8 pixels and erases one row of its picture, from the bottom
// up, so it seems to sink into the ground. Starting at 6, rows 5 to 0 are erased and the seventh
// step, at -1, destroys the sprite.
void SpriteCB_AnimFaintOpponent(Sprite *sprite)
{
    sprite->data[4]--;
    if (sprite->data[4] != 0)
        return;
    sprite->y2 = (s16)(sprite->y2 + 8);
    sprite->data[3]--;
    sprite->data[4] = 2;
    if (sprite->data[3] < 0)
    {
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
        return;
    }
    u8 battler = BattlerOf(sprite);
    u8 form = gBattleCritterForms[battler];
    u8 position = GetBattlerPosition(battler);
    // A form past the picture's four frames clears nothing.
    if (form < CRITTER_PIC_FRAMES && position < MAX_BATTLERS_COUNT && gCritterSpritesGfxPtr != nullptr &&
        gCritterSpritesGfxPtr->sprites[position] != nullptr && sprite->data[3] < 8)
    {
        u8 *row = gCritterSpritesGfxPtr->sprites[position] + form * CRITTER_PIC_FRAME_SIZE +
                  sprite->data[3] * FAINT_ROW_BYTES;
        memset(row, 0, FAINT_ROW_BYTES);
    }
    StartSpriteAnim(sprite, form);
}

// data[1] and data[2] are the speed per frame; there is no end test, so the slide goes on for as
// long as this callback is in place.
void SpriteCB_FaintSlideAnim(Sprite *sprite)
{
    if (IntroSlideWaits())
        return;
    sprite->x2 = (s16)(sprite->x2 + sprite->data[1]);
    sprite->y2 = (s16)(sprite->y2 + sprite->data[2]);
}

// --- Target blink ---

void SpriteCB_ShowAsMoveTarget(Sprite *sprite)
{
    sprite->data[3] = 8;
    // Remembers the visibility from before the blink, which SpriteCB_HideAsMoveTarget puts back
    // even if the blink stops on a hidden phase.
    sprite->data[4] = sprite->invisible;
    sprite->callback = SpriteCB_BlinkVisible;
}

void SpriteCB_BlinkVisible(Sprite *sprite)
{
    sprite->data[3]--;
    if (sprite->data[3] == 0)
    {
        sprite->invisible ^= 1;
        sprite->data[3] = 8;
    }
}

void SpriteCB_HideAsMoveTarget(Sprite *sprite)
{
    sprite->invisible = sprite->data[4] & 1;
    sprite->data[4] = 0;
    sprite->callback = SpriteCallbackDummy_2;
}

// --- Bounce ---

void DoBounceEffect(u8 battler, u8 which, s8 delta, s8 amplitude)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[battler];
    bool healthbox = which == BOUNCE_HEALTHBOX;
    // One bounce per target at a time: a repeated call leaves the running one with its phase and
    // amplitude.
    if (healthbox ? box->healthboxIsBouncing : box->battlerIsBouncing)
        return;
    // The bounce runs on an invisible helper sprite, so the target keeps its own callback. The
    // flags are set only once the helper exists, so a full sprite table leaves nothing to end.
    u8 spriteId = CreateInvisibleSprite(SpriteCB_BounceEffect);
    if (spriteId >= MAX_SPRITES)
        return;
    u8 target;
    if (healthbox)
    {
        box->healthboxBounceSpriteId = spriteId;
        box->healthboxIsBouncing = 1;
        gSprites[spriteId].data[0] = PHASE_HEALTHBOX;
        target = gHealthboxSpriteIds[battler];
    }
    else
    {
        box->battlerBounceSpriteId = spriteId;
        box->battlerIsBouncing = 1;
        gSprites[spriteId].data[0] = PHASE_CRITTER;
        target = gBattlerSpriteIds[battler];
    }
    gSprites[spriteId].data[1] = delta;
    gSprites[spriteId].data[2] = amplitude;
    gSprites[spriteId].data[3] = target;
    gSprites[spriteId].data[4] = which;
    Sprite *targetSprite = BoundedSprite(target);
    targetSprite->x2 = 0;
    targetSprite->y2 = 0;
}

void EndBounceEffect(u8 battler, u8 which)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[battler];
    u8 bounceSprite;
    u8 target;
    if (which == BOUNCE_HEALTHBOX)
    {
        if (!box->healthboxIsBouncing)
            return;
        bounceSprite = box->healthboxBounceSpriteId;
        target = gHealthboxSpriteIds[battler];
        box->healthboxIsBouncing = 0;
    }
    else
    {
        if (!box->battlerIsBouncing)
            return;
        bounceSprite = box->battlerBounceSpriteId;
        target = gBattlerSpriteIds[battler];
        box->battlerIsBouncing = 0;
    }
    if (bounceSprite < MAX_SPRITES)
        DestroySprite(&gSprites[bounceSprite]);
    Sprite *targetSprite = BoundedSprite(target);
    targetSprite->x2 = 0;
    targetSprite->y2 = 0;
}

void SpriteCB_BounceEffect(Sprite *sprite)
{
    u16 target = (u16)sprite->data[3];
    s16 amplitude = sprite->data[2];
    s16 phase = sprite->data[0];
    // Adding the amplitude shifts the sine so that y2 runs from 0 to twice the amplitude: with 4,
    // phase 192 gives 0, phase 128 gives 4 and phase 64 gives 8. The starting phases put battler
    // and healthbox a quarter turn apart.
    if (target < MAX_SPRITES)
        gSprites[target].y2 = (s16)(Sin(phase, amplitude) + amplitude);
    // The mask keeps the phase in one turn of 256, also for a negative step: 250 + 10 gives 4, 2 -
    // 5 gives 253.
    sprite->data[0] = (s16)((phase + sprite->data[1]) & 0xFF);
}

// --- Player throw ---

void SpriteCB_PlayerThrowInit(Sprite *sprite)
{
    StartSpriteAnim(sprite, 1);
    sprite->callback = SpriteCB_PlayerThrowUpdate;
}

void UpdatePlayerPosInThrowAnim(Sprite *sprite)
{
    if (sprite->animDelayCounter == 0 && sprite->animCmdIndex < PLAYER_THROW_STEPS)
        sprite->centerToCornerVecX = sPlayerThrowXTranslation[sprite->animCmdIndex];
}

void SpriteCB_PlayerThrowUpdate(Sprite *sprite)
{
    UpdatePlayerPosInThrowAnim(sprite);
    if (sprite->animEnded)
        sprite->callback = SpriteCB_Idle;
}
