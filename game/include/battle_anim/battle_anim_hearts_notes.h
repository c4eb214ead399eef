// The sprites that move by their own formulas: the orbs that orbit a
// battler fast or scatter from it and the spit-up orb, the hearts, the angel
// and the devil, and the bouncing, jagged, heal-bell and perish-song notes
// with the tasks that load and free those notes' extra palettes; the
// templates of that family and the sequences (game data) they show. The
// notes, stars and bubbles of the status moves are battle_anim_music_notes.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_HEARTS_NOTES_ANIMS(X) \
    X(sAngelSpriteAnimTable, 1)           \
    X(sDevilAnimTable, 1)
#define BATTLE_ANIM_HEARTS_NOTES_AFFINES(X) \
    X(sHiddenPowerOrbAffineAnimTable, 1)    \
    X(sSpitUpOrbAffineAnimTable, 1)         \
    X(sPerishSongMusicNoteAffineAnimTable, 2)
// Tables other effect families show too.
#define BATTLE_ANIM_HEARTS_NOTES_SHARED_ANIMS(X) X(gMusicNotesAnimTable, 8)

BATTLE_ANIM_HEARTS_NOTES_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_HEARTS_NOTES_AFFINES(EFFECT_AFFINE_EXTERN)
BATTLE_ANIM_HEARTS_NOTES_SHARED_ANIMS(EFFECT_ANIM_EXTERN)
extern const EffectSeqTable<AnimSeq, 8> gMusicNotesAnimTable;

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
// The tag of the heal bell note.
PC_ASSET_EXTERN(u16, gHealBellMusicNoteTag, 1);

// --- Templates ---
extern SpriteTemplate gHealBellMusicNoteSpriteTemplate;   // tags: gHealBellMusicNoteTag
extern const SpriteTemplate gMagentaHeartSpriteTemplate;
extern const SpriteTemplate gRedHeartBurstSpriteTemplate;
extern const SpriteTemplate gRedHeartRisingSpriteTemplate;
extern const SpriteTemplate gHiddenPowerOrbSpriteTemplate;
extern const SpriteTemplate gHiddenPowerOrbScatterSpriteTemplate;
extern const SpriteTemplate gSpitUpOrbSpriteTemplate;
extern const SpriteTemplate gAngelSpriteTemplate;
extern const SpriteTemplate gPinkHeartSpriteTemplate;
extern const SpriteTemplate gDevilSpriteTemplate;
extern const SpriteTemplate gJaggedMusicNoteSpriteTemplate;
extern const SpriteTemplate gPerishSongMusicNoteSpriteTemplate;
extern const SpriteTemplate gPerishSongMusicNote2SpriteTemplate;
// Copies the pack's tag into the template whose tags are game data; run
// before each animation.
void SetHeartNoteTemplateTags(void);

// --- Callbacks and the palette tasks ---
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
