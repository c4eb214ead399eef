// The decorative sprites of status moves: music notes that wave, fly, drift
// or circle, stars, bubbles, the sleep letter, the gesture sprites beside a
// battler's head, and the tasks that load and free the notes' rainbow
// palettes; their templates and the game data they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_MUSIC_NOTES_ANIMS(X)        \
    X(sAnims_CirclingMusicNote, 10)             \
    X(sGrantingStarsAnimTable, 1)               \
    X(sAnims_BubbleBurst, 2)                    \
    X(sSleepLetterZAnimTable, 1)                \
    X(sMetronomeThroughtBubbleAnimTable, 4)     \
    X(sTauntFingerAnimTable, 4)
#define BATTLE_ANIM_MUSIC_NOTES_AFFINES(X)        \
    X(sMusicNotesAffineAnimTable, 1)              \
    X(sSlowFlyinsMusicNotesAffineAnimTable, 1)    \
    X(sSleepLetterZAffineAnimTable, 2)            \
    X(sMetronomeFingerAffineAnimTable, 2)

BATTLE_ANIM_MUSIC_NOTES_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_MUSIC_NOTES_AFFINES(EFFECT_AFFINE_EXTERN)

// The plain note palette's tag and the three the clear task frees.
#define TAG_MUSIC_NOTE 10072
#define TAG_RAINBOW_NOTE_PAL_1 10097
#define TAG_RAINBOW_NOTE_PAL_2 10185
#define TAG_RAINBOW_NOTE_PAL_3 10175
// Colour entries: a palette tag and the note colours 1 to 5.
#define PARTICLES_COLOR_BLEND_ENTRIES 4
#define PARTICLES_COLOR_BLEND_WORDS 6
PC_ASSET_EXTERN(u16, sParticlesColorBlendTable, PARTICLES_COLOR_BLEND_ENTRIES *PARTICLES_COLOR_BLEND_WORDS);
// The fast flying note's tile and palette tag.
PC_ASSET_EXTERN(u16, gFastFlyingMusicNotesTag, 1);

// --- Templates ---
extern const SpriteTemplate sCirclingMusicNoteSpriteTemplate;
extern const SpriteTemplate gWavyMusicNotesSpriteTemplate;
extern SpriteTemplate gFastFlyingMusicNotesSpriteTemplate;   // tags: gFastFlyingMusicNotesTag
extern const SpriteTemplate gSlowFlyingMusicNotesSpriteTemplate;
extern const SpriteTemplate gGrantingStarsSpriteTemplate;
extern const SpriteTemplate gSparklingStarsSpriteTemplate;
extern const SpriteTemplate sBubbleBurstSpriteTemplate;
extern const SpriteTemplate gSleepLetterZSpriteTemplate;
extern const SpriteTemplate gBellyDrumHandSpriteTemplate;
extern const SpriteTemplate gThoughtBubbleSpriteTemplate;
extern const SpriteTemplate gMetronomeFingerSpriteTemplate;
extern const SpriteTemplate gFollowMeFingerSpriteTemplate;
extern const SpriteTemplate gTauntFingerSpriteTemplate;
// Copies the pack's tags into the templates whose tags are game data; run
// before each animation.
void SetMusicNotesTemplateTags(void);

// Travel time and per-frame velocities (1/256 pixel) for a distance (x, y).
void AnimWavyMusicNotes_CalcVelocity(s16 x, s16 y, s16 *velocityX, s16 *velocityY, s8 xSpeedFactor);

// --- Sprites ---
void AnimCirclingMusicNote(Sprite *sprite);
void AnimCirclingMusicNote_Step(Sprite *sprite);
void AnimWavyMusicNotes(Sprite *sprite);
void AnimWavyMusicNotes_Step(Sprite *sprite);
void AnimFlyingMusicNotes(Sprite *sprite);
void AnimFlyingMusicNotes_Step(Sprite *sprite);
void AnimSlowFlyingMusicNotes(Sprite *sprite);
void AnimSlowFlyingMusicNotes_Step(Sprite *sprite);
void AnimGrantingStars(Sprite *sprite);
void AnimSparklingStars(Sprite *sprite);
void AnimBubbleBurst(Sprite *sprite);
void AnimBubbleBurst_Step(Sprite *sprite);
void AnimSleepLetterZ(Sprite *sprite);
void AnimSleepLetterZ_Step(Sprite *sprite);
void AnimBellyDrumHand(Sprite *sprite);
void AnimThoughtBubble(Sprite *sprite);
void AnimThoughtBubble_Step(Sprite *sprite);
void AnimMetronomeFinger(Sprite *sprite);
void AnimMetronomeFinger_Step(Sprite *sprite);
void AnimFollowMeFinger(Sprite *sprite);
void AnimFollowMeFinger_Step1(Sprite *sprite);
void AnimFollowMeFinger_Step2(Sprite *sprite);
void AnimTauntFinger(Sprite *sprite);
void AnimTauntFinger_Step1(Sprite *sprite);
void AnimTauntFinger_Step2(Sprite *sprite);

// --- Tasks ---
void AnimTask_MusicNotesRainbowBlend(u8 taskId);
void AnimTask_MusicNotesClearRainbowBlend(u8 taskId);
