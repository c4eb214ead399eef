// The sprites that move by their own formulas: the orbs that orbit a
// battler fast or scatter from it and the spit-up orb, the hearts, the angel
// and the devil, and the bouncing, jagged, heal-bell and perish-song notes
// with the tasks that load and free those notes' extra palettes (the notes
// of the status moves are battle_anim_music_notes').
#include "battle_anim/battle_anim_hearts_notes.h"

#include "battle/battle.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_HEARTS_NOTES_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_HEARTS_NOTES_AFFINES(EFFECT_AFFINE_TABLE)

PC_ASSET_DATA(AnimCmd, gMusicNotesAnimTableCmds, 8 * EFFECT_ANIM_CMDS);
// The commands lie in one flat array, EFFECT_ANIM_CMDS to a sequence, and this table points at the
// eight sequences in it. AnimPerishSongMusicNote passes its second argument to StartSpriteAnim as
// the index, so that argument must stay within 0 to 7.
const EffectSeqTable<AnimSeq, 8> gMusicNotesAnimTable =
    EffectSeqsOf<AnimSeq>(gMusicNotesAnimTableCmds, EFFECT_ANIM_CMDS, std::make_index_sequence<8>());

// Indexed by the bits above bit 0 of SetMusicNotePalette's b; an index past the end falls back to
// entry 0.
PC_ASSET_DATA(u16, gMusicNotePaletteTagsTable, MUSIC_NOTE_PALETTE_TAGS);
PC_ASSET_DATA(u32, gBattleAnimSpritePal_MusicNotes2, MUSIC_NOTES2_PAL_WORDS);
PC_ASSET_DATA(u16, gHealBellMusicNoteTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

LINKED_EFFECT_TEMPLATE(static, sBouncingMusicNoteSpriteTemplate, 10072, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimBouncingMusicNote);
// Both tags start as 0 and are written at run time, which is why this template is not const.
SpriteTemplate gHealBellMusicNoteSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimHealBellMusicNote};
PC_GAME_RECORD(gHealBellMusicNoteSpriteTemplate);
LINKED_EFFECT_TEMPLATE(, gMagentaHeartSpriteTemplate, 10210, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimMagentaHeart);
LINKED_EFFECT_TEMPLATE(, gRedHeartBurstSpriteTemplate, 10216, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimParticleBurst);
LINKED_EFFECT_TEMPLATE(, gRedHeartRisingSpriteTemplate, 10216, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimRedHeartRising);
LINKED_EFFECT_TEMPLATE(, gHiddenPowerOrbSpriteTemplate, 10217, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
                       sHiddenPowerOrbAffineAnimTable.seqs, AnimOrbitFast);
LINKED_EFFECT_TEMPLATE(, gHiddenPowerOrbScatterSpriteTemplate, 10217, gOamData_AffineDouble_ObjNormal_16x16, DUMMY_ANIMS,
                       sHiddenPowerOrbAffineAnimTable.seqs, AnimOrbitScatter);
LINKED_EFFECT_TEMPLATE(, gSpitUpOrbSpriteTemplate, 10237, gOamData_AffineDouble_ObjNormal_8x8, DUMMY_ANIMS,
                       sSpitUpOrbAffineAnimTable.seqs, AnimSpitUpOrb);
LINKED_EFFECT_TEMPLATE(, gAngelSpriteTemplate, 10220, gOamData_AffineOff_ObjNormal_32x32, sAngelSpriteAnimTable.seqs,
                       DUMMY_AFFINES, AnimAngel);
LINKED_EFFECT_TEMPLATE(, gPinkHeartSpriteTemplate, 10219, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
                       AnimPinkHeart);
LINKED_EFFECT_TEMPLATE(, gDevilSpriteTemplate, 10221, gOamData_AffineOff_ObjNormal_32x32, sDevilAnimTable.seqs,
                       DUMMY_AFFINES, AnimDevil);
LINKED_EFFECT_TEMPLATE(, gJaggedMusicNoteSpriteTemplate, 10225, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                       DUMMY_AFFINES, AnimJaggedMusicNote);
// Both perish-song templates carry 10206, so their sprites share one palette. That is how the
// hidden sprite of the second can grey the notes made from the first.
LINKED_EFFECT_TEMPLATE(, gPerishSongMusicNoteSpriteTemplate, 10206, gOamData_AffineNormal_ObjNormal_16x16,
                       gMusicNotesAnimTable.seqs, sPerishSongMusicNoteAffineAnimTable.seqs, AnimPerishSongMusicNote);
LINKED_EFFECT_TEMPLATE(, gPerishSongMusicNote2SpriteTemplate, 10206, gOamData_AffineNormal_ObjNormal_16x16,
                       gMusicNotesAnimTable.seqs, sPerishSongMusicNoteAffineAnimTable.seqs, AnimPerishSongMusicNote2);

// Must run before a sprite is made from the heal-bell template, as its tags are 0 until then.
// Tiles and palette go by the same tag.
void SetHeartNoteTemplateTags(void)
{
    gHealBellMusicNoteSpriteTemplate.tileTag = gHealBellMusicNoteTag[0];
    gHealBellMusicNoteSpriteTemplate.paletteTag = gHealBellMusicNoteTag[0];
}

// --- Orbs ---

void AnimOrbitFast(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    // Holds the affine animation still while the orb circles.
    sprite->affineAnimPaused = TRUE;
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    // The battler's subpriority is kept so that each step can place the orb just behind or just in
    // front of it.
    sprite->data[7] = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    // Radius phases of no frames: the orb keeps its radius of 0 at once
    // rather than growing until the counter wraps.
    if (sprite->data[0] <= 0)
        sprite->data[5] = 2;
    sprite->callback = AnimOrbitFast_Step;
    // Run at once, so that the orb is placed and layered in the frame it is set up.
    sprite->callback(sprite);
}

// One frame of the orbit. Data 1 is the angle, data 2 and 3 the x and y radii in 1/256 pixels,
// data 4 the frame count of the phase and data 5 the phase. The angle moves 9 of 256 a frame, so a
// turn takes a little over 28 frames. In the upper half of the ellipse, angles 64 to 191, the
// higher subpriority draws the orb behind the battler.
void AnimOrbitFast_Step(Sprite *sprite)
{
    bool8 behind = sprite->data[1] >= 64 && sprite->data[1] <= 191;
    sprite->subpriority = (u8)(behind ? sprite->data[7] + 1 : sprite->data[7] - 1);
    sprite->x2 = Sin(sprite->data[1], (s16)(sprite->data[2] >> 8));
    sprite->y2 = Cos(sprite->data[1], (s16)(sprite->data[3] >> 8));
    sprite->data[1] = (s16)((sprite->data[1] + 9) & 0xFF);
    switch (sprite->data[5])
    {
    case 0:   // the radii grow
        // The x radius grows 4 pixels a frame and the y radius 1. With data 0 at 20 they reach 80
        // and 20, and 20 frames of shrinking bring both back to exactly 0. Up to 31 frames the x
        // radius fits its s16: 31 * 0x400 is 0x7C00.
        sprite->data[2] = (s16)(sprite->data[2] + 0x400);
        sprite->data[3] = (s16)(sprite->data[3] + 0x100);
        if (++sprite->data[4] == sprite->data[0])
        {
            sprite->data[4] = 0;
            sprite->data[5] = 1;
        }
        break;
    case 1:   // and shrink
        sprite->data[2] = (s16)(sprite->data[2] - 0x400);
        sprite->data[3] = (s16)(sprite->data[3] - 0x100);
        if (++sprite->data[4] == sprite->data[0])
            sprite->data[5] = 2;
        break;
    }
    // The orb has no end of its own. After shrinking it stays on the centre until argument 7 holds
    // -1.
    if (gBattleAnimArgs[7] == -1)
        DestroyAnimSprite(sprite);
}

static bool8 OutsideWidenedScreen(Sprite *sprite)
{
    s16 x = (s16)(sprite->x + sprite->x2);
    s16 y = (s16)(sprite->y + sprite->y2);
    // The 240 by 160 screen with 16 pixels added on the left, right and top, but none at the
    // bottom: a y of 161 is already outside, while x has to reach 257.
    return x < -16 || x > 256 || y < -16 || y > 160;
}

static void StartScatter(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    // Argument 0 is the direction as an angle of 256 to the turn, and the results are whole pixels
    // a frame. Angle 64 flies right at 10, angle 0 straight down at 7.
    sprite->data[0] = Sin(gBattleAnimArgs[0], 10);
    sprite->data[1] = Cos(gBattleAnimArgs[0], 7);
}

void AnimOrbitScatter(Sprite *sprite)
{
    StartScatter(sprite);
    sprite->callback = AnimOrbitScatter_Step;
}

// Has no frame limit and ends only at the screen's edge. That works because Sin and Cos are never
// both near 0, so for an angle of 0 to 255 at least one speed is not 0.
void AnimOrbitScatter_Step(Sprite *sprite)
{
    sprite->x2 = (s16)(sprite->x2 + sprite->data[0]);
    sprite->y2 = (s16)(sprite->y2 + sprite->data[1]);
    if (OutsideWidenedScreen(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSpitUpOrb(Sprite *sprite)
{
    StartScatter(sprite);
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->callback = AnimSpitUpOrb_Step;
}

void AnimSpitUpOrb_Step(Sprite *sprite)
{
    sprite->x2 = (s16)(sprite->x2 + sprite->data[0]);
    sprite->y2 = (s16)(sprite->y2 + sprite->data[1]);
    // Data 3 is compared before it is raised, so an orb with data 2 at 12 goes in its 13th step,
    // and one with 0 in its first.
    if (sprite->data[3]++ >= sprite->data[2])
        DestroyAnimSprite(sprite);
}

// --- Hearts, the angel and the devil ---

void AnimMagentaHeart(Sprite *sprite)
{
    // Data 0 is both the frame count and the mark of the first call; it is raised right after, so
    // the position is set only once.
    if (sprite->data[0] == 0)
        InitSpritePosToAnimAttacker(sprite, FALSE);
    if (++sprite->data[0] == 60)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x2 = Sin(sprite->data[1], 8);
    // Data 2 falls by 0x80 a frame, half a pixel in 8.8. On the 59th and last drawn frame it is
    // -7424, which puts the heart 29 pixels up.
    sprite->y2 = (s16)(sprite->data[2] >> 8);
    sprite->data[2] = (s16)(sprite->data[2] - 0x80);
    sprite->data[1] = (s16)((sprite->data[1] + 7) & 0xFF);
}

// One frame of a burst: data[1] the x speed (8.8), data[2] the height.
static void BurstStep(Sprite *sprite)
{
    // The x travel is summed in 1/256 pixels, so slow speeds are not lost: a speed of 384 gives 6
    // pixels after 4 frames. The height follows a sine, so a negative data 2 makes the sprite rise
    // and come back down, with the peak near angle 64, about 22 frames in.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[4] >> 8);
    sprite->y2 = Sin(sprite->data[3], sprite->data[2]);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
}

void AnimParticleBurst(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1] = gBattleAnimArgs[0];
        sprite->data[2] = gBattleAnimArgs[1];
        sprite->data[0]++;
    }
    BurstStep(sprite);
    // The angle grows by 3, so its parity changes each frame and hides every other one. Flicker
    // starts at 102, in the 34th frame, and the sprite ends at 123, in the 41st.
    if (sprite->data[3] > 100)
        sprite->invisible = sprite->data[3] % 2;
    if (sprite->data[3] > 120)
        DestroyAnimSprite(sprite);
}

void AnimRedHeartRising(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = 160;
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    // The heart waits below the screen at y 160 for argument 2 frames before the stored step takes
    // over.
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimRedHeartRising_Step);
}

void AnimRedHeartRising_Step(Sprite *sprite)
{
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
    // The shift is done on the unsigned value, so the rise stays 0 to 255 pixels even once data 2
    // passes 0x7FFF and turns negative as an s16. At a speed of 0x100 the heart climbs a pixel a
    // frame, flickers from 88 pixels up (y 72) and ends at 96 (y 64).
    sprite->y2 = (s16)-((u16)sprite->data[2] >> 8);
    sprite->x2 = Sin(sprite->data[3], 4);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
    s16 y = (s16)(sprite->y + sprite->y2);
    if (y <= 72)
        sprite->invisible = sprite->data[3] % 2;
    if (y <= 64)
        DestroyAnimSprite(sprite);
}

void AnimPinkHeart(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1] = gBattleAnimArgs[0];
        sprite->data[2] = gBattleAnimArgs[1];
        sprite->data[0]++;
        return;
    }
    BurstStep(sprite);
    // The burst is cut off at angle 72, after 24 steps and shortly past its peak. The offsets are
    // then folded into the position, because the next step writes x2 and y2 afresh and the heart
    // would otherwise jump back to its start. The random angle keeps hearts from swaying in step.
    if (sprite->data[3] > 70)
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[3] = (s16)(Random() % 180);
        sprite->callback = AnimPinkHeart_Step;
    }
}

void AnimPinkHeart_Step(Sprite *sprite)
{
    sprite->data[5]++;
    sprite->x2 = Sin(sprite->data[3], 5);
    // Sinks half a pixel a frame. The heart flickers from frame 21 and ends in frame 31, 15 pixels
    // below where the burst left it.
    sprite->y2 = (s16)(sprite->data[5] / 2);
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
    if (sprite->data[5] > 20)
        sprite->invisible = sprite->data[5] % 2;
    if (sprite->data[5] > 30)
        DestroyAnimSprite(sprite);
}

void AnimAngel(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        sprite->data[3] = 1;
    }
    sprite->data[0]++;
    s16 a = (s16)((sprite->data[0] * 10) & 0xFF);
    // Sin already gives pixels, -80 to 80, so the further shift by 8 leaves only 0 or -1: the
    // sideways movement is a one-pixel tremble.
    sprite->x2 = (s16)(Sin(a, 80) >> 8);
    // Sinks half a pixel a frame to 39 at frame 79; from frame 80 on y2 is no longer written and
    // the angel keeps its height.
    if (sprite->data[0] < 80)
        sprite->y2 = (s16)(sprite->data[0] / 2 + (Cos(a, 80) >> 8));
    if (sprite->data[0] > 90)
    {
        sprite->data[2]++;
        // The tremble sets x2 anew each frame, so this drift does not add up: it is 5 pixels left
        // at frame 100, the last before the angel ends.
        sprite->x2 = (s16)(sprite->x2 - sprite->data[2] / 2);
    }
    if (sprite->data[0] > 100)
        DestroyAnimSprite(sprite);
}

// The devil swings back and forth along the lower half of an ellipse. Data 0 counts up and down by
// data 2, data 1 is the angle at 4 units a count, and data 3 is the age in frames, which also
// marks the first call by being 0.
void AnimDevil(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
        StartSpriteAnim(sprite, 0);
        sprite->subpriority = (u8)(GetBattlerSpriteSubpriority(gBattleAnimTarget) - 1);
        sprite->data[2] = 1;
    }
    sprite->data[0] = (s16)(sprite->data[0] + sprite->data[2]);
    sprite->data[1] = (s16)((sprite->data[0] * 4) % 256);
    if (sprite->data[1] < 0)
        sprite->data[1] = 0;
    // The radii shrink as data 0 grows, from 30 and 10 at the right end to 22 and 6 at the left,
    // where data 0 is 33.
    sprite->x2 = Cos(sprite->data[1], (s16)(30 - sprite->data[0] / 4));
    sprite->y2 = Sin(sprite->data[1], (s16)(10 - sprite->data[0] / 8));
    // Turns round at angle 132, the first multiple of 4 above 128, and again at 0. The test of the
    // direction keeps one end from turning the swing twice.
    if (sprite->data[1] > 128 && sprite->data[2] > 0)
        sprite->data[2] = -1;
    if (sprite->data[1] == 0 && sprite->data[2] < 0)
        sprite->data[2] = 1;
    sprite->data[3]++;
    // Flickers in and out at both ends of its life of 91 frames. Data 0 moves by 1 each frame, so
    // its parity alternates.
    if (sprite->data[3] < 10 || sprite->data[3] > 80)
        sprite->invisible = sprite->data[0] % 2;
    else
        sprite->invisible = FALSE;
    if (sprite->data[3] > 90)
        DestroyAnimSprite(sprite);
}

// --- Music notes ---

// A note's shape is a tile offset into its sheet. The sheet start moves with
// it, so that the frame the animation shows next keeps the shape.
static void ShiftNoteTiles(Sprite *sprite, s32 tiles)
{
    // The mask keeps the sum in the ten bits of an OAM tile number.
    sprite->oam.tileNum = (u16)((sprite->oam.tileNum + tiles) & 0x3FF);
    if (sprite->usingSheet)
        sprite->sheetTileStart = (u16)((sprite->sheetTileStart + tiles) & 0x3FF);
}

// Puts the sprite 8 pixels outside the edge that faces the other side, a quarter of the battler's
// height above its centre: 16 pixels for a height of 64.
void SetSpriteNextToCritterHead(u8 battler, Sprite *sprite)
{
    if (BattlerOnOpponentSide(battler))
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_LEFT) - 8);
    else
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_RIGHT) + 8);
    sprite->y = (s16)(CentreY(battler) - GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_HEIGHT) / 4);
}

// Tile and colour are chosen apart: a steps through 16x16 shapes of 4 tiles, bit 0 of b moves 32
// tiles on, and the rest of b picks the palette tag. With a 3 and b 5 the shift is 12 + 32 = 44
// tiles and the choice is 2. If that palette is not loaded, the index is not below 16 and the
// sprite keeps the palette it has.
void SetMusicNotePalette(Sprite *sprite, u8 a, u8 b)
{
    ShiftNoteTiles(sprite, a * 4 + ((b & 1) ? 32 : 0));
    u8 choice = b >> 1;
    if (choice >= MUSIC_NOTE_PALETTE_TAGS)
        choice = 0;
    u8 index = IndexOfSpritePaletteTag(gMusicNotePaletteTagsTable[choice]);
    if (index < 16)
        sprite->oam.paletteNum = index;
}

void AnimBouncingMusicNote(Sprite *sprite)
{
    SetSpriteNextToCritterHead(gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker, sprite);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimBouncingMusicNote_Step;
}

// One hop of 18 pixels: 6 frames up, 6 down, which returns y2 to where it began, then 64 frames at
// rest before the note ends.
void AnimBouncingMusicNote_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        sprite->y2 = (s16)(sprite->y2 - 3);
        if (++sprite->data[1] == 6)
            sprite->data[0]++, sprite->data[1] = 0;
        break;
    case 1:
        sprite->y2 = (s16)(sprite->y2 + 3);
        if (++sprite->data[1] == 6)
            sprite->data[0]++, sprite->data[1] = 0;
        break;
    default:
        if (++sprite->data[1] == 64)
            DestroyAnimSprite(sprite);
        break;
    }
}

void AnimJaggedMusicNote(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    // The mirrored offset is written back to the arguments, since it is read twice below: for the
    // start position and for the speed.
    if (BattlerOnOpponentSide(battler))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(battler) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(battler) + gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    // Positions are kept in eighths of a pixel, and the start offset itself serves as the speed,
    // so the note flies straight away from the battler. An offset of 16 starts 16 pixels out,
    // moves 2 a frame and is 48 out after 16 frames.
    sprite->data[1] = (s16)(sprite->x * 8);
    sprite->data[2] = (s16)(sprite->y * 8);
    sprite->data[3] = gBattleAnimArgs[1];
    sprite->data[4] = gBattleAnimArgs[2];
    // A 32x32 shape takes 16 tiles, so argument 3 counts whole shapes.
    ShiftNoteTiles(sprite, gBattleAnimArgs[3] * 16);
    sprite->callback = AnimJaggedMusicNote_Step;
}

void AnimJaggedMusicNote_Step(Sprite *sprite)
{
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[3]);
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[4]);
    sprite->x = (s16)(sprite->data[1] >> 3);
    sprite->y = (s16)(sprite->data[2] >> 3);
    if (++sprite->data[0] > 16)
        DestroyAnimSprite(sprite);
}

void AnimHealBellMusicNote(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    // Data 2 and 4 are the end point, measured from the attacker and not from the note's own
    // start; data 0 is the length in frames. They have to be set before the translation starts in
    // the next callback.
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    SetMusicNotePalette(sprite, (u8)gBattleAnimArgs[5], (u8)gBattleAnimArgs[6]);
}

void AnimPerishSongMusicNote(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        // The path centres on x 120, the middle of the screen. Argument 2 is the angle at which
        // the note joins the ring, so notes with different values spread around it.
        sprite->x = 120;
        sprite->y = (s16)(gBattleAnimArgs[0] / 2 - 15);
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[1]);
        sprite->data[5] = 120;
        sprite->data[3] = gBattleAnimArgs[2];
    }
    sprite->data[0]++;
    sprite->data[1] = (s16)(sprite->data[0] / 2);
    sprite->data[6] = (s16)((sprite->data[6] + 10) & 0xFF);
    s16 a = (s16)((sprite->data[3] + sprite->data[0] * 3) & 0xFF);
    sprite->x2 = Cos(a, 100);
    // Three movements add up: a flat ring 100 by 10 pixels, a faster bob of 4 and a sinking of
    // half a pixel a frame, 60 pixels by frame 120.
    sprite->y2 = (s16)(Sin(a, 10) + Cos(sprite->data[6], 4) + sprite->data[1]);
    if (sprite->data[0] > sprite->data[5])
    {
        sprite->data[0] = 0;
        // Step 2 writes y2 from 0, so the place reached on the ring must become the base position
        // first. Data 2 to 4 change meaning here: fall speed, fall distance and bounces.
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[2] = 5;
        sprite->data[3] = 0;
        sprite->data[4] = 0;
        StartSpriteAffineAnim(sprite, 1);
        sprite->callback = AnimPerishSongMusicNote_Step1;
    }
}

void AnimPerishSongMusicNote_Step1(Sprite *sprite)
{
    if (++sprite->data[0] > 10)
    {
        sprite->data[0] = 0;
        sprite->callback = AnimPerishSongMusicNote_Step2;
    }
}

void AnimPerishSongMusicNote_Step2(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[2]);
    sprite->y2 = sprite->data[3];
    sprite->data[2]++;
    // Needing a downward speed stops a second bounce on the way up. The first fall runs 5, 11, 18
    // and so on to 56; the bounce at -5 leaves it at 51, still past 48 but rising. Bounces start
    // at -5, -4 and -3, and the fourth landing ends the note.
    if (sprite->data[2] > 0 && sprite->data[3] > 48)
    {
        // A bounce: each starts slower than the last.
        sprite->data[2] = (s16)(sprite->data[4] - 5);
        sprite->data[4]++;
    }
    if (sprite->data[4] > 3)
        DestroyAnimSprite(sprite);
}

// A hidden sprite that serves as a timer for the palette it shares with the visible notes. With an
// argument of 100 it greys them in frame 20 and ends in frame 100.
void AnimPerishSongMusicNote2(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        // Frames until the greying: 120 less the argument. An argument of
        // 120 or more greys in the first frame, so the timer always greys
        // and always reaches its end 80 frames later.
        s32 delay = 120 - gBattleAnimArgs[0];
        if (delay < 1)
            delay = 1;
        // Data 0 must be able to count to data 1 + 80 within an s16, so a large negative argument
        // is capped.
        if (delay > 0x7FFF - 80)
            delay = 0x7FFF - 80;
        sprite->data[1] = (s16)delay;
        sprite->invisible = TRUE;
    }
    sprite->data[0]++;
    // Sprite palettes follow the 16 background ones, hence the 16 added to the number.
    if (sprite->data[0] == sprite->data[1])
        SetGreyscaleOrOriginalPalette((u16)(sprite->oam.paletteNum + 16), FALSE);
    if (sprite->data[0] == sprite->data[1] + 80)
        DestroyAnimSprite(sprite);
}

void AnimTask_LoadMusicNotesPals(u8 taskId)
{
    u8 slots[3];
    // The first palette is expected to be loaded already and is only looked up; the other two get
    // new slots here.
    slots[0] = IndexOfSpritePaletteTag(TAG_MUSIC_NOTE_PAL_0);
    slots[1] = AllocSpritePalette(TAG_MUSIC_NOTE_PAL_1);
    slots[2] = AllocSpritePalette(TAG_MUSIC_NOTE_PAL_2);
    // The battle's work buffer is borrowed only while no one else holds it.
    u16 *buffer = static_cast<u16 *>(AllocZeroed(MUSIC_NOTES2_BUFFER_SIZE));
    bool borrowed = buffer != nullptr && gCritterSpritesGfxPtr != nullptr &&
                    gCritterSpritesGfxPtr->multiUseBuffer == nullptr;
    if (borrowed)
        gCritterSpritesGfxPtr->multiUseBuffer = buffer;
    if (buffer != nullptr)
    {
        LZDecompressWram(gBattleAnimSpritePal_MusicNotes2, buffer);
        for (u32 i = 0; i < 3; i++)
            if (slots[i] < 16)
                LoadPalette(&buffer[i * 32], (u16)((slots[i] + 16) * 16), 32);
        Free(buffer);
    }
    // Clears the shared pointer along with the free, so that it never points to released memory
    // and the next borrower finds it null.
    if (borrowed)
        gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    // Reached even when the buffer could not be allocated, so the task always ends and the notes
    // merely lack these colours.
    DestroyAnimVisualTask(taskId);
}

// Also releases the first palette, which the loading task did not allocate, so it belongs after
// the last sprite that uses any of the three.
void AnimTask_FreeMusicNotesPals(u8 taskId)
{
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_0);
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_1);
    FreeSpritePaletteByTag(TAG_MUSIC_NOTE_PAL_2);
    DestroyAnimVisualTask(taskId);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_LoadMusicNotesPals);
PC_GAME_FUNC(AnimTask_FreeMusicNotesPals);
