// The music notes that wave, fly, drift or circle, the stars, bubbles and
// sleep letter, the gesture sprites beside a battler's head, and the tasks
// that load and free the notes' rainbow palettes.
#include "battle_anim/battle_anim_music_notes.h"

#include "battle_anim/battle_anim_hearts_notes.h"
#include "gfx/palette.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_MUSIC_NOTES_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_MUSIC_NOTES_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(u16, sParticlesColorBlendTable, PARTICLES_COLOR_BLEND_ENTRIES *PARTICLES_COLOR_BLEND_WORDS);
PC_ASSET_DATA(u16, gFastFlyingMusicNotesTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// A template registered for scripts; tile tag and palette tag are equal.
#define NOTES_TEMPLATE(name, tag, oam, anims, affines, callback)                       \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

NOTES_TEMPLATE(sCirclingMusicNoteSpriteTemplate, 10072, gOamData_AffineOff_ObjNormal_16x16,
               sAnims_CirclingMusicNote.seqs, DUMMY_AFFINES, AnimCirclingMusicNote);
NOTES_TEMPLATE(gWavyMusicNotesSpriteTemplate, 10072, gOamData_AffineDouble_ObjNormal_16x16,
               gMusicNotesAnimTable.seqs, sMusicNotesAffineAnimTable.seqs, AnimWavyMusicNotes);
// This template is writable and starts with tags of 0, because its tag is read from
// gFastFlyingMusicNotesTag at run time. SetMusicNotesTemplateTags has to run before a sprite is
// created from it.
SpriteTemplate gFastFlyingMusicNotesSpriteTemplate = {0,
                                                      0,
                                                      &gOamData_AffineDouble_ObjNormal_16x16,
                                                      gMusicNotesAnimTable.seqs,
                                                      nullptr,
                                                      sMusicNotesAffineAnimTable.seqs,
                                                      AnimFlyingMusicNotes};
PC_GAME_RECORD(gFastFlyingMusicNotesSpriteTemplate);
NOTES_TEMPLATE(gSlowFlyingMusicNotesSpriteTemplate, 10072, gOamData_AffineDouble_ObjNormal_16x16,
               gMusicNotesAnimTable.seqs, sSlowFlyinsMusicNotesAffineAnimTable.seqs, AnimSlowFlyingMusicNotes);
NOTES_TEMPLATE(gGrantingStarsSpriteTemplate, 10049, gOamData_AffineOff_ObjNormal_32x32, sGrantingStarsAnimTable.seqs,
               DUMMY_AFFINES, AnimGrantingStars);
NOTES_TEMPLATE(gSparklingStarsSpriteTemplate, 10049, gOamData_AffineOff_ObjNormal_32x32, sGrantingStarsAnimTable.seqs,
               DUMMY_AFFINES, AnimSparklingStars);
NOTES_TEMPLATE(sBubbleBurstSpriteTemplate, 10032, gOamData_AffineOff_ObjNormal_16x16, sAnims_BubbleBurst.seqs,
               DUMMY_AFFINES, AnimBubbleBurst);
NOTES_TEMPLATE(gSleepLetterZSpriteTemplate, 10228, gOamData_AffineNormal_ObjNormal_32x32, sSleepLetterZAnimTable.seqs,
               sSleepLetterZAffineAnimTable.seqs, AnimSleepLetterZ);
NOTES_TEMPLATE(gBellyDrumHandSpriteTemplate, 10193, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimBellyDrumHand);
NOTES_TEMPLATE(gThoughtBubbleSpriteTemplate, 10209, gOamData_AffineOff_ObjNormal_32x32,
               sMetronomeThroughtBubbleAnimTable.seqs, DUMMY_AFFINES, AnimThoughtBubble);
NOTES_TEMPLATE(gMetronomeFingerSpriteTemplate, 10064, gOamData_AffineDouble_ObjNormal_32x32, DUMMY_ANIMS,
               sMetronomeFingerAffineAnimTable.seqs, AnimMetronomeFinger);
// Uses the same tiles and affine table as the metronome finger, but in normal instead of double
// size.
NOTES_TEMPLATE(gFollowMeFingerSpriteTemplate, 10064, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
               sMetronomeFingerAffineAnimTable.seqs, AnimFollowMeFinger);
NOTES_TEMPLATE(gTauntFingerSpriteTemplate, 10214, gOamData_AffineOff_ObjNormal_32x32, sTauntFingerAnimTable.seqs,
               DUMMY_AFFINES, AnimTauntFinger);

#undef NOTES_TEMPLATE

void SetMusicNotesTemplateTags(void)
{
    gFastFlyingMusicNotesSpriteTemplate.tileTag = gFastFlyingMusicNotesTag[0];
    gFastFlyingMusicNotesSpriteTemplate.paletteTag = gFastFlyingMusicNotesTag[0];
}

// --- Helpers ---

static s16 WrapAngle(s32 angle)
{
    // Angles have 256 steps to a turn, and the mask works for negative ones too: -5 becomes 251.
    return (s16)(angle & 0xFF);
}

static u8 ArgBattler(s16 arg)
{
    // 0 picks the attacker and any other value the target.
    return arg != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
}

static const u16 *ColourEntry(u32 entry)
{
    // Word 0 of a row is a palette tag and the words after it are colours. There is no range check
    // here, so callers keep the entry below PARTICLES_COLOR_BLEND_ENTRIES.
    return &sParticlesColorBlendTable[entry * PARTICLES_COLOR_BLEND_WORDS];
}

// The sprite takes the palette of tag when it is loaded; otherwise it keeps
// its own.
static void UsePaletteOfTag(Sprite *sprite, u16 tag)
{
    u8 slot = IndexOfSpritePaletteTag(tag);
    if (slot != 0xFF)
        sprite->oam.paletteNum = slot;
}

// Colour entries past the table keep the plain palette.
static void UseColourEntry(Sprite *sprite, s16 entry)
{
    if (entry >= 0 && entry < PARTICLES_COLOR_BLEND_ENTRIES)
        UsePaletteOfTag(sprite, ColourEntry((u32)entry)[0]);
}

static void WriteNoteColours(u8 slot, const u16 *colours)
{
    // The 16 sprite palettes follow the 16 background ones, 16 colours each, so slot 2 starts at
    // colour 288. Colour 0 is the transparent one and is skipped; the five written are 1 to 5.
    u16 *faded = &gPlttBufferFaded[(slot + 16) * 16];
    for (u32 i = 0; i < 5; i++)
        faded[1 + i] = colours[i];
}

// --- Music notes ---

void AnimCirclingMusicNote(Sprite *sprite)
{
    // Arguments 0 and 1 are the offset from where the sprite was created, 2 the starting angle, 3
    // the turn per frame, 4 the lifetime in frames and 5 the animation. The x offset is mirrored
    // for an attacker on the opponent's side.
    sprite->data[0] = WrapAngle(gBattleAnimArgs[2]);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x -= gBattleAnimArgs[0];
    else
        sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    // The sign is turned round, so a positive argument makes the angle run down.
    sprite->data[1] = (s16)-gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[5]);
    sprite->callback = AnimCirclingMusicNote_Step;
    sprite->callback(sprite);
}

void AnimCirclingMusicNote_Step(Sprite *sprite)
{
    // The path is a flat ellipse, 100 pixels to each side and 20 up and down, whose centre sinks
    // by 130/256 pixels a frame: after 60 frames the sum is 7800 and the drop 30 pixels. data[2]
    // and data[5] are not set by the starter, so both have to be 0 in a new sprite.
    sprite->x2 = Cos(sprite->data[0], 100);
    sprite->data[5] += 130;
    sprite->y2 = (s16)(Sin(sprite->data[0], 20) + (sprite->data[5] >> 8));
    // In the first half turn the sine is positive and the note is on the lower, near side, so it
    // is drawn in front; in the other half it goes behind.
    sprite->subpriority = sprite->data[0] < 128 ? 0 : 14;
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[1]);
    // A lifetime of 0 or less ends on the first step.
    if (++sprite->data[2] >= sprite->data[3])
        DestroyAnimSprite(sprite);
}

void AnimWavyMusicNotes_CalcVelocity(s16 x, s16 y, s16 *velocityX, s16 *velocityY, s8 xSpeedFactor)
{
    // Splits the way to the goal so that the x speed comes out near xSpeedFactor and y keeps the
    // same proportion. For x 100, y -50 and factor 40, t is 25600 / 40 = 640 and the speeds are 40
    // and -20.
    s32 a = x * 256;
    s32 t;
    if (x >= 0)
    {
        // t can come out as 0, when x or the factor is 0, and is then raised to 1 so that the y
        // division below is defined.
        t = xSpeedFactor != 0 ? a / xSpeedFactor : 0;
        if (t <= 0)
        {
            *velocityX = (s16)a;
            t = 1;
        }
        else
        {
            *velocityX = (s16)(a / t);
        }
    }
    else
    {
        // Both a and the negated factor are below zero here, so t is positive and the speed keeps
        // the sign of x: -100 gives -40.
        t = xSpeedFactor != 0 ? a / -xSpeedFactor : 0;
        if (t <= 0)
            t = 1;
        *velocityX = (s16)(a / t);
    }
    *velocityY = (s16)(y * 256 / t);
}

void AnimWavyMusicNotes(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[0]);
    UseColourEntry(sprite, gBattleAnimArgs[1]);
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = 0;
    // The number of frames between colour changes; 0 keeps the first colour for the whole flight.
    sprite->data[3] = gBattleAnimArgs[2];
    s16 destX, destY;
    if (IsContest())
    {
        // A contest uses a fixed goal on the screen instead of a target battler.
        destX = 48;
        destY = 40;
    }
    else
    {
        destX = CentreX(gBattleAnimTarget);
        destY = CentreY(gBattleAnimTarget);
    }
    // The speeds go straight into data[6] and data[7]. They are used in 1/16 pixels, so the factor
    // of 40 means 2.5 pixels a frame sideways. The note heads for the goal but does not stop
    // there; it flies on until it leaves the screen.
    AnimWavyMusicNotes_CalcVelocity((s16)(destX - sprite->x), (s16)(destY - sprite->y), &sprite->data[6],
                                    &sprite->data[7], 40);
    sprite->data[4] = (s16)(sprite->x << 4);
    sprite->data[5] = (s16)(sprite->y << 4);
    sprite->callback = AnimWavyMusicNotes_Step;
}

void AnimWavyMusicNotes_Step(Sprite *sprite)
{
    sprite->data[0]++;
    sprite->data[4] += sprite->data[6];
    sprite->data[5] += sprite->data[7];
    sprite->x = (s16)(sprite->data[4] >> 4);
    sprite->y = (s16)(sprite->data[5] >> 4);
    // The wave is written to y2 and so never disturbs the straight path in x and y. At 5 steps a
    // frame one wave takes about 51 frames and swings 15 pixels up and down.
    sprite->y2 = Sin((s16)((sprite->data[0] * 5) & 0xFF), 15);
    // The test uses the straight path without the wave and lets the note go 16 pixels past the
    // left, top and right edges.
    if (sprite->x < -16 || sprite->x > 256 || sprite->y < -16 || sprite->y > 128)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    if (sprite->data[3] == 0)
        return;
    // The counter has to exceed the interval, so a value of 4 changes the colour on every fifth
    // frame.
    if (++sprite->data[2] <= sprite->data[3])
        return;
    sprite->data[2] = 0;
    // Entries 1 to 3 come from the colour table and the place of entry 0 is taken by the plain
    // note palette, which gives a cycle of four.
    if (++sprite->data[1] > 3)
    {
        sprite->data[1] = 0;
        UsePaletteOfTag(sprite, TAG_MUSIC_NOTE);
    }
    else
    {
        UseColourEntry(sprite, sprite->data[1]);
    }
}

void AnimFlyingMusicNotes(Sprite *sprite)
{
    // The mirrored value is written back to the argument, because both the starting x and the x
    // speed below are taken from it.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    sprite->x = (s16)(CentreX(gBattleAnimAttacker) + gBattleAnimArgs[1]);
    sprite->y = (s16)(CentreY(gBattleAnimAttacker) + gBattleAnimArgs[2]);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[0]);
    sprite->data[1] = 0;   // frames flown
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[4] = (s16)(sprite->x << 4);
    sprite->data[5] = (s16)(sprite->y << 4);
    // The note keeps moving away from the attacker's centre along its starting offset. An x offset
    // of 20 gives 320 / 5 = 64, or 4 pixels a frame. The y offset counts eight times as much: -2
    // gives -51, a little over 3 pixels up a frame.
    sprite->data[6] = (s16)((gBattleAnimArgs[1] << 4) / 5);
    sprite->data[7] = (s16)((gBattleAnimArgs[2] << 7) / 5);
    sprite->callback = AnimFlyingMusicNotes_Step;
}

void AnimFlyingMusicNotes_Step(Sprite *sprite)
{
    sprite->data[4] += sprite->data[6];
    sprite->data[5] += sprite->data[7];
    sprite->x = (s16)(sprite->data[4] >> 4);
    sprite->y = (s16)(sprite->data[5] >> 4);
    sprite->data[1]++;
    // From the seventh frame the note makes one loop of radius 18 on top of its flight, 16 steps
    // of 16. When the angle is back at 0 data[3] is set, so the loop is not repeated and the last
    // offset stays.
    if (sprite->data[1] >= 7 && sprite->data[3] == 0)
    {
        sprite->data[2] = WrapAngle(sprite->data[2] + 16);
        sprite->x2 = Cos(sprite->data[2], 18);
        sprite->y2 = Sin(sprite->data[2], 18);
        if (sprite->data[2] == 0)
            sprite->data[3] = 1;
    }
    if (sprite->data[1] == 48)
        DestroySpriteAndMatrix(sprite);
}

void AnimSlowFlyingMusicNotes(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    sprite->y += 8;
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[1]);
    UseColourEntry(sprite, gBattleAnimArgs[2]);
    // The line takes 40 frames and goes 40 pixels up and 32 to one side, left for an argument of 0
    // and right otherwise. The set-up call replaces data[1] to data[4] with steps and sums and
    // leaves data[5] free for the sway angle.
    sprite->data[0] = 40;
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(gBattleAnimArgs[0] == 0 ? sprite->x - 32 : sprite->x + 32);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(sprite->y - 40);
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = WrapAngle(gBattleAnimArgs[3]);
    sprite->callback = AnimSlowFlyingMusicNotes_Step;
}

void AnimSlowFlyingMusicNotes_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // AnimTranslateLinear writes x2 and y2 afresh on each call, so the sway is not summed up from
    // frame to frame. It is subtracted on a leftward path, which makes the two directions mirror
    // images.
    s16 sway = Sin(sprite->data[5], 8);
    if (sprite->x2 < 0)
        sprite->x2 -= sway;
    else
        sprite->x2 += sway;
    sprite->y2 += Sin(sprite->data[5], 4);
    sprite->data[5] = WrapAngle(sprite->data[5] + 8);
}

// --- Stars, bubbles and the sleep letter ---

static void StartStarsLine(Sprite *sprite)
{
    // The step arguments are already in 1/256 pixels a frame, so 256 means one pixel, and no
    // set-up call is needed. The sums in data[3] and data[4] are not set here and have to be 0
    // from the sprite's creation.
    sprite->data[0] = gBattleAnimArgs[5];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = TranslateSpriteLinearFixedPoint;
}

void AnimGrantingStars(Sprite *sprite)
{
    // With a nonzero argument the stars stay where the sprite was created and just the offsets are
    // applied.
    if (gBattleAnimArgs[2] == 0)
        SetSpriteCoordsToAnimAttackerCoords(sprite);
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y += gBattleAnimArgs[1];
    StartStarsLine(sprite);
}

void AnimSparklingStars(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[2]);
    bool8 pic = gBattleAnimArgs[6] != 0;
    // Flipping bit 1 gives the battler's partner, 0 with 2 and 1 with 3. When the partner is
    // visible in a double battle the stars start midway between the two.
    if (IsDoubleBattle() && IsBattlerSpriteVisible((u8)(battler ^ 2)))
    {
        SetAverageBattlerPositions(battler, pic, &sprite->x, &sprite->y);
        SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
        sprite->y += gBattleAnimArgs[1];
    }
    else
    {
        sprite->x = GetBattlerSpriteCoord(battler, pic ? BATTLER_COORD_X_2 : BATTLER_COORD_X);
        sprite->y = (s16)(GetBattlerSpriteCoord(battler, pic ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y) +
                          gBattleAnimArgs[1]);
        SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    }
    StartStarsLine(sprite);
}

void AnimBubbleBurst(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    sprite->y += gBattleAnimArgs[1];
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x -= gBattleAnimArgs[0];
        StartSpriteAnim(sprite, 1);
    }
    else
    {
        sprite->x += gBattleAnimArgs[0];
    }
    sprite->callback = AnimBubbleBurst_Step;
}

void AnimBubbleBurst_Step(Sprite *sprite)
{
    // The bubble stays put for 30 frames, then rises one pixel every three frames: at a count of
    // 33 the offset is -1. A sway of up to 3 pixels sideways goes with it.
    if (++sprite->data[0] > 30)
    {
        sprite->y2 = (s16)((30 - sprite->data[0]) / 3);
        // Sin takes an index past its table modulo one turn.
        sprite->x2 = Sin((s16)(sprite->data[1] * 4), 3);
        sprite->data[1]++;
    }
    // The end depends on the frame animation alone, so its length also decides how far the bubble
    // rises.
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSleepLetterZ(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    sprite->y += gBattleAnimArgs[1];
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        // data[3] is the sideways direction that the step multiplies by, so the letter drifts away
        // in the mirrored sense on the opponent's side. Affine animation 1 goes with that side.
        sprite->data[3] = -1;
        sprite->x -= gBattleAnimArgs[0];
        StartSpriteAffineAnim(sprite, 1);
    }
    else
    {
        sprite->data[3] = 1;
        sprite->x += gBattleAnimArgs[0];
    }
    sprite->callback = AnimSleepLetterZ_Step;
}

void AnimSleepLetterZ_Step(Sprite *sprite)
{
    // The rise speeds up because data[1] grows by one a frame and data[0] sums it. On the last
    // call, the 61st, the sum is 1770 and the letter is 44 pixels up, while the steady drift of
    // 1/5 pixel a frame has reached 12 pixels.
    sprite->y2 = (s16)-(sprite->data[0] / 40);
    sprite->x2 = (s16)(sprite->data[4] / 10);
    sprite->data[4] += (s16)(2 * sprite->data[3]);
    sprite->data[0] += sprite->data[1];
    if (++sprite->data[1] > 60)
        DestroySpriteAndMatrix(sprite);
}

// --- Gestures ---

void AnimBellyDrumHand(Sprite *sprite)
{
    s16 offset;
    if (gBattleAnimArgs[0] == 1)
    {
        sprite->hFlip = TRUE;
        offset = 16;
    }
    else
    {
        offset = -16;
    }
    sprite->x = (s16)(CentreX(gBattleAnimAttacker) + offset);
    sprite->y = (s16)(CentreY(gBattleAnimAttacker) + 8);
    // The hand is shown for a wait of 8 frames and is then removed through the stored callback.
    sprite->data[0] = 8;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = WaitAnimForDuration;
}

void AnimThoughtBubble(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    SetSpriteNextToCritterHead(battler, sprite);
    bool8 foe = BattlerOnOpponentSide(battler);
    // Animations 0 and 1 open the bubble and 2 and 3 close it, the odd ones for the opponent's
    // side. The closing one is kept in data[1] for the step.
    StartSpriteAnim(sprite, foe ? 1 : 0);
    sprite->data[0] = gBattleAnimArgs[1];
    sprite->data[1] = foe ? 3 : 2;
    // The stay in data[0] starts counting when the opening animation has ended, since the step is
    // reached through the stored callback.
    StoreSpriteCallbackInData6(sprite, AnimThoughtBubble_Step);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimThoughtBubble_Step(Sprite *sprite)
{
    // A stay of 0 or less ends the bubble on the first count.
    if (--sprite->data[0] <= 0)
    {
        // The same callback slot is used again, now to remove the sprite once the closing
        // animation is done.
        StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
        StartSpriteAnim(sprite, (u8)sprite->data[1]);
        sprite->callback = RunStoredCallbackWhenAnimEnds;
    }
}

void AnimMetronomeFinger(Sprite *sprite)
{
    SetSpriteNextToCritterHead(ArgBattler(gBattleAnimArgs[0]), sprite);
    sprite->data[0] = 0;
    StoreSpriteCallbackInData6(sprite, AnimMetronomeFinger_Step);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
}

void AnimMetronomeFinger_Step(Sprite *sprite)
{
    // The counter starts after the first affine animation has ended. The finger is held for 16
    // calls and the 17th starts affine animation 1, after which the sprite and its matrix are
    // released.
    if (++sprite->data[0] > 16)
    {
        StartSpriteAffineAnim(sprite, 1);
        StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
        sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    }
}

void AnimFollowMeFinger(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    sprite->y = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_TOP);
    if (sprite->y < 10)
        sprite->y = 10;
    // data[0] is the number of swings, data[1] the sine index, data[2] the drawing order in front
    // and data[3] the one behind, four higher. data[4] counts the pause in the first step.
    sprite->data[0] = 1;
    sprite->data[1] = 0;
    sprite->data[2] = sprite->subpriority;
    sprite->data[3] = (s16)(sprite->subpriority + 4);
    sprite->data[4] = 0;
    StoreSpriteCallbackInData6(sprite, AnimFollowMeFinger_Step1);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
}

void AnimFollowMeFinger_Step1(Sprite *sprite)
{
    if (++sprite->data[4] > 12)
        sprite->callback = AnimFollowMeFinger_Step2;
}

void AnimFollowMeFinger_Step2(Sprite *sprite)
{
    sprite->data[1] += 4;
    // One swing takes 64 calls. From index 80 the finger is drawn with the higher subpriority,
    // behind, and from 160 in front again; below 80 the order is left as it was.
    if (sprite->data[1] > 159)
        sprite->subpriority = (u8)sprite->data[2];
    else if (sprite->data[1] > 79)
        sprite->subpriority = (u8)sprite->data[3];
    // The index reaches 256 before it is wrapped below, so the table needs an entry there as well.
    s16 s = gSineTable[sprite->data[1]];
    // The two shifts add up to 3/16 of the sine value, so a table peak of 256 swings the finger 48
    // pixels to the side.
    sprite->x2 = (s16)((s >> 4) + (s >> 3));
    if (sprite->data[1] > 254)
    {
        sprite->data[1] &= 0xFF;
        if (--sprite->data[0] <= 0)
        {
            sprite->x2 = 0;
            // AnimMetronomeFinger_Step counts its hold in data[0], so the swing counter has to be
            // back at 0 before the handover.
            sprite->data[0] = 0;
            sprite->callback = AnimMetronomeFinger_Step;
        }
    }
}

void AnimTauntFinger(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    SetSpriteNextToCritterHead(battler, sprite);
    bool8 foe = BattlerOnOpponentSide(battler);
    StartSpriteAnim(sprite, foe ? 1 : 0);
    // The second animation, 3 for the opponent's side and 2 otherwise, is kept here until the
    // short wait in the next step is over.
    sprite->data[0] = foe ? 3 : 2;
    sprite->callback = AnimTauntFinger_Step1;
}

void AnimTauntFinger_Step1(Sprite *sprite)
{
    if (++sprite->data[1] > 10)
    {
        // data[1] is cleared because AnimTauntFinger_Step2 uses it again for its own wait after
        // the animation.
        sprite->data[1] = 0;
        StartSpriteAnim(sprite, (u8)sprite->data[0]);
        StoreSpriteCallbackInData6(sprite, AnimTauntFinger_Step2);
        sprite->callback = RunStoredCallbackWhenAnimEnds;
    }
}

void AnimTauntFinger_Step2(Sprite *sprite)
{
    if (++sprite->data[1] > 5)
        DestroyAnimSprite(sprite);
}

// --- Rainbow palettes ---

static const u16 sRainbowNoteColours[5] = {0x7FFF, 0x735F, 0x6ADF, 0x623F, 0x59BF};

void AnimTask_MusicNotesRainbowBlend(u8 taskId)
{
    // The plain note palette is recoloured in place if it is loaded. It stands for entry 0, which
    // is why the loop below starts at 1.
    u8 slot = IndexOfSpritePaletteTag(TAG_MUSIC_NOTE);
    if (slot != 0xFF)
        WriteNoteColours(slot, sRainbowNoteColours);
    for (u32 i = 1; i < PARTICLES_COLOR_BLEND_ENTRIES; i++)
    {
        const u16 *entry = ColourEntry(i);
        slot = AllocSpritePalette(entry[0]);
        // With no free slot the entry is skipped. UsePaletteOfTag then does not find its tag, and
        // a note that asks for it keeps the palette it has.
        if (slot != 0xFF)
            WriteNoteColours(slot, entry + 1);
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_MusicNotesClearRainbowBlend(u8 taskId)
{
    static const u16 kFixed[3] = {TAG_RAINBOW_NOTE_PAL_1, TAG_RAINBOW_NOTE_PAL_2, TAG_RAINBOW_NOTE_PAL_3};
    for (u16 tag : kFixed)
        FreeSpritePaletteByTag(tag);
    // Tags the pack gives the entries besides those: the blend task
    // allocated them, so they are freed too.
    for (u32 i = 1; i < PARTICLES_COLOR_BLEND_ENTRIES; i++)
    {
        u16 tag = ColourEntry(i)[0];
        // The three fixed tags were freed above and are left out here, so the same tag is not
        // released twice.
        if (tag != kFixed[0] && tag != kFixed[1] && tag != kFixed[2])
            FreeSpritePaletteByTag(tag);
    }
    DestroyAnimVisualTask(taskId);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_MusicNotesRainbowBlend);
PC_GAME_FUNC(AnimTask_MusicNotesClearRainbowBlend);
