// The psychic effects: the defensive walls (the foes' pictures moved onto
// the animation backgrounds while a translucent screen fades in, cycles its
// colours and fades out), their sparkles, the five Imprison orbs, the twelve
// Skill Swap orbs arcing between the battlers, the rising Psycho Boost orb,
// and the question mark, bent spoon and red cross markers.
#include "battle_anim/battle_anim_psychic.h"

#include "battle_anim/battle_anim.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_PSYCHIC_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_PSYCHIC_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(AffineAnimCmd, gAffineAnims_LusterPurgeCircleCmds, 1 * EFFECT_AFFINE_CMDS);
const EffectSeqTable<AffineAnimSeq, 1> gAffineAnims_LusterPurgeCircle =
    EffectSeqsOf<AffineAnimSeq>(gAffineAnims_LusterPurgeCircleCmds, EFFECT_AFFINE_CMDS, std::make_index_sequence<1>());
PC_ASSET_DATA(u16, gImprisonOrbTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// A template registered for scripts; tile tag and palette tag are equal.
#define PSYCHIC_TEMPLATE(name, tag, oam, anims, affines, callback)                   \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

PSYCHIC_TEMPLATE(gPsychUpSpiralSpriteTemplate, 10196, gOamData_AffineNormal_ObjBlend_64x64, DUMMY_ANIMS,
                 sAffineAnims_PsychUpSpiral.seqs, AnimSpriteOnCritterPos);
PSYCHIC_TEMPLATE(gLightScreenWallSpriteTemplate, 10166, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS,
                 DUMMY_AFFINES, AnimDefensiveWall);
PSYCHIC_TEMPLATE(gReflectWallSpriteTemplate, 10167, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
                 AnimDefensiveWall);
PSYCHIC_TEMPLATE(gMirrorCoatWallSpriteTemplate, 10168, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS,
                 DUMMY_AFFINES, AnimDefensiveWall);
PSYCHIC_TEMPLATE(gBarrierWallSpriteTemplate, 10169, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
                 AnimDefensiveWall);
PSYCHIC_TEMPLATE(gMagicCoatWallSpriteTemplate, 10170, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS,
                 DUMMY_AFFINES, AnimDefensiveWall);
PSYCHIC_TEMPLATE(gReflectSparkleSpriteTemplate, 10071, gOamData_AffineOff_ObjNormal_32x32,
                 sAnims_ReflectSparkle.seqs, DUMMY_AFFINES, AnimWallSparkle);
PSYCHIC_TEMPLATE(gSpecialScreenSparkleSpriteTemplate, 10070, gOamData_AffineOff_ObjNormal_16x16,
                 sAnims_SpecialScreenSparkle.seqs, DUMMY_AFFINES, AnimWallSparkle);
PSYCHIC_TEMPLATE(gGoldRingSpriteTemplate, 10163, gOamData_AffineOff_ObjNormal_16x32, DUMMY_ANIMS, DUMMY_AFFINES,
                 TranslateAnimSpriteToTargetCritterLocation);
PSYCHIC_TEMPLATE(gBentSpoonSpriteTemplate, 10097, gOamData_AffineOff_ObjNormal_16x32, sAnims_BentSpoon.seqs,
                 DUMMY_AFFINES, AnimBentSpoon);
PSYCHIC_TEMPLATE(gQuestionMarkSpriteTemplate, 10093, gOamData_AffineOff_ObjNormal_32x32, sAnims_QuestionMark.seqs,
                 DUMMY_AFFINES, AnimQuestionMark);
PSYCHIC_TEMPLATE(gRedXSpriteTemplate, 10250, gOamData_AffineOff_ObjNormal_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
                 AnimRedX);
PSYCHIC_TEMPLATE(sSkillSwapOrbSpriteTemplate, 10251, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
                 sAffineAnims_SkillSwapOrb.seqs, AnimSkillSwapOrb);
PSYCHIC_TEMPLATE(gLusterPurgeCircleSpriteTemplate, 10267, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                 gAffineAnims_LusterPurgeCircle.seqs, AnimSpriteOnCritterPos);
PSYCHIC_TEMPLATE(gPsychoBoostOrbSpriteTemplate, 10212, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
                 sAffineAnims_PsychoBoostOrb.seqs, AnimPsychoBoost);

#undef PSYCHIC_TEMPLATE

SpriteTemplate sImprisonOrbSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjBlend_16x16, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, SpriteCallbackDummy};
PC_GAME_RECORD(sImprisonOrbSpriteTemplate);

void SetPsychicTemplateTags(void)
{
    sImprisonOrbSpriteTemplate.tileTag = gImprisonOrbTag[0];
    sImprisonOrbSpriteTemplate.paletteTag = gImprisonOrbTag[0];
}

#define BLDCNT_ALPHA_ALL_SECOND 0x3F40   // alpha blending, every layer a second target
#define PSYCHO_BOOST_SONG 196
#define WALL_FADE_TOP 13   // the walls' highest first-target weight
#define WALL_ROTATIONS 16
#define WALL_COLOURS 8   // colours 1-8 cycle
#define IMPRISON_ORBS 5
#define IMPRISON_ORB_WAIT 8
#define IMPRISON_FADE_FRAMES 32
#define SKILL_SWAP_ORBS 12
#define SKILL_SWAP_ORB_WAIT 6
#define SKILL_SWAP_ORB_FRAMES 16
#define SKILL_SWAP_TAIL 17
#define QUESTION_MARK_LINGER 19

// --- Helpers ---

static u16 BlendWeights(s16 eva, s16 evb)
{
    return (u16)(((evb & 0x1F) << 8) | (eva & 0x1F));
}

static Sprite *BattlerPicture(u8 battler)
{
    u8 id = battler < MAX_BATTLERS_COUNT ? gBattlerSpriteIds[battler] : MAX_SPRITES;
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// The foe at position 1 and its partner, each with the layer it goes to:
// the foe to anim BG2 unless its rank is 1, the partner to the other.
struct WallFoes
{
    u8 foe, partner;
    bool8 foeToBg2, partnerToBg2;
    bool8 present;   // a battler stands at position 1
};

static WallFoes GetWallFoes(void)
{
    WallFoes f;
    f.foe = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    f.present = f.foe < MAX_BATTLERS_COUNT && f.foe < gBattlersCount;
    f.partner = (u8)(f.foe ^ BIT_FLANK);
    u8 rank = f.present ? GetBattlerSpriteBGPriorityRank(f.foe) : 1;
    f.foeToBg2 = rank != 1;
    f.partnerToBg2 = rank == 1;
    return f;
}

// --- Defensive walls ---

static void AnimDefensiveWall_Step5(Sprite *sprite)
{
    WallFoes f = GetWallFoes();
    if (f.present)
    {
        if (IsBattlerSpriteVisible(f.foe))
            ResetBattleAnimBg(f.foeToBg2);
        if (IsBattlerSpriteVisible(f.partner))
            ResetBattleAnimBg(f.partnerToBg2);
    }
    sprite->callback = DestroyAnimSprite;
}

static void AnimDefensiveWall_Step4(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, BlendWeights(sprite->data[3], (s16)(16 - sprite->data[3])));
    if (--sprite->data[3] >= 0)
        return;
    WallFoes f = GetWallFoes();
    if (f.present)
    {
        for (u8 battler : {f.foe, f.partner})
        {
            Sprite *pic = IsBattlerSpriteVisible(battler) ? BattlerPicture(battler) : nullptr;
            if (pic != nullptr)
                pic->invisible = FALSE;
        }
    }
    sprite->invisible = TRUE;
    sprite->callback = AnimDefensiveWall_Step5;
}

static void AnimDefensiveWall_Step3(Sprite *sprite)
{
    if (++sprite->data[1] != 2)
        return;
    sprite->data[1] = 0;
    // A palette tag that is not loaded leaves the wall without colours to
    // cycle: its offset then lies past the buffer.
    s32 start = sprite->data[0];
    if (start >= OBJ_PLTT_OFFSET && start + WALL_COLOURS < PLTT_BUFFER_SIZE)
    {
        u16 *colours = &gPlttBufferFaded[start];
        u16 last = colours[WALL_COLOURS];
        for (s32 i = WALL_COLOURS; i > 1; i--)
            colours[i] = colours[i - 1];
        colours[1] = last;
    }
    if (++sprite->data[2] == WALL_ROTATIONS)
        sprite->callback = AnimDefensiveWall_Step4;
}

static void AnimDefensiveWall_Step2(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, BlendWeights(sprite->data[3], (s16)(16 - sprite->data[3])));
    if (sprite->data[3] == WALL_FADE_TOP)
        sprite->callback = AnimDefensiveWall_Step3;
    else
        sprite->data[3]++;
}

void AnimDefensiveWall(Sprite *sprite)
{
    if (!AttackerOnOpponentSide())
    {
        sprite->oam.priority = 2;
        sprite->subpriority = 200;
    }
    WallFoes f = GetWallFoes();
    if (f.present)
    {
        if (IsBattlerSpriteVisible(f.foe))
            MoveBattlerSpriteToBG(f.foe, f.foeToBg2);
        if (IsBattlerSpriteVisible(f.partner))
            MoveBattlerSpriteToBG(f.partner, f.partnerToBg2);
    }
    if (IsDoubleBattle())
    {
        sprite->x = AttackerOnOpponentSide() ? 176 : 72;
        sprite->y = AttackerOnOpponentSide() ? 40 : 80;
    }
    else
    {
        if (AttackerOnOpponentSide())
            gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
    }
    sprite->data[0] = (s16)(OBJ_PLTT_OFFSET + 16 * IndexOfSpritePaletteTag((u16)gBattleAnimArgs[2]));
    sprite->callback = AnimDefensiveWall_Step2;
    sprite->callback(sprite);
}

// --- Sparkles ---

void AnimWallSparkle(Sprite *sprite)
{
    if (sprite->data[0] != 0)
    {
        if (SpriteAnimOrAffineAnimDone(sprite))
            DestroySpriteAndMatrix(sprite);
        return;
    }
    if (IsDoubleBattle())
    {
        if (!AttackerOnOpponentSide())
        {
            sprite->x = (s16)(72 - gBattleAnimArgs[0]);
            sprite->y = (s16)(80 + gBattleAnimArgs[1]);
        }
        else
        {
            sprite->x = (s16)(176 + gBattleAnimArgs[0]);
            sprite->y = (s16)(40 + gBattleAnimArgs[1]);
        }
    }
    else
    {
        bool8 respect = gBattleAnimArgs[3] == 0;
        if (gBattleAnimArgs[2] != 0)
            InitSpritePosToAnimTarget(sprite, respect);
        else
            InitSpritePosToAnimAttacker(sprite, respect);
    }
    sprite->data[0]++;
}

// --- Imprison ---

static void AnimTask_ImprisonOrbs_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        if (++task->data[1] <= IMPRISON_ORB_WAIT)
            break;
        task->data[1] = 0;
        {
            u8 n = (u8)task->data[2];
            s16 d = task->data[12];
            u8 id = CreateSprite(&sImprisonOrbSpriteTemplate, task->data[13], task->data[14], 0);
            if (id < MAX_SPRITES)
            {
                static const s8 kSigns[IMPRISON_ORBS][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, 0}};
                gSprites[id].x2 = (s16)(kSigns[n][0] * d);
                gSprites[id].y2 = (s16)(kSigns[n][1] * d);
            }
            task->data[8 + n] = id;
            if (++task->data[2] == IMPRISON_ORBS)
                task->data[0] = 1;
        }
        break;
    case 1:
        if (++task->data[1] & 1)
            task->data[3]--;
        else
            task->data[4]++;
        SetGpuReg(REG_OFFSET_BLDALPHA, BlendWeights(task->data[3], task->data[4]));
        if (task->data[1] == IMPRISON_FADE_FRAMES)
        {
            for (u8 i = 0; i < IMPRISON_ORBS; i++)
            {
                u16 id = (u16)task->data[8 + i];
                if (id < MAX_SPRITES)
                    DestroySprite(&gSprites[id]);
            }
            task->data[0] = 2;
        }
        break;
    case 2:
        task->data[0] = 3;
        break;
    default:
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_ImprisonOrbs(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[3] = 16;
    task->data[4] = 0;
    task->data[13] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    task->data[14] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    s16 w = (s16)(GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_WIDTH) / 3);
    s16 h = (s16)(GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_HEIGHT) / 3);
    task->data[12] = w > h ? w : h;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALPHA_ALL_SECOND);
    SetGpuReg(REG_OFFSET_BLDALPHA, 16);
    task->func = AnimTask_ImprisonOrbs_Step;
}

// --- Skill Swap ---

void AnimSkillSwapOrb(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    FreeOamMatrix(sprite->oam.matrixNum);
    DestroySprite(sprite);
}

static void AnimTask_SkillSwap_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        if (++task->data[1] <= SKILL_SWAP_ORB_WAIT)
            break;
        task->data[1] = 0;
        {
            u8 id = CreateSprite(&sSkillSwapOrbSpriteTemplate, task->data[11], task->data[12], 0);
            if (id < MAX_SPRITES)
            {
                Sprite *orb = &gSprites[id];
                orb->data[0] = SKILL_SWAP_ORB_FRAMES;
                orb->data[2] = task->data[13];
                orb->data[4] = task->data[14];
                orb->data[5] = task->data[10];
                InitAnimArcTranslation(orb);
                StartSpriteAffineAnim(orb, (u8)(task->data[2] & 3));
            }
            if (++task->data[2] == SKILL_SWAP_ORBS)
                task->data[0] = 1;
        }
        break;
    default:
        if (++task->data[1] > SKILL_SWAP_TAIL)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_SkillSwap(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 from = gBattleAnimAttacker, to = gBattleAnimTarget;
    if (gBattleAnimArgs[0] == 1)
    {
        task->data[10] = -10;
        task->data[11] = (s16)(GetBattlerSpriteCoordAttr(to, BATTLER_COORD_ATTR_LEFT) + 8);
        task->data[12] = (s16)(GetBattlerSpriteCoordAttr(to, BATTLER_COORD_ATTR_TOP) + 8);
        task->data[13] = (s16)(GetBattlerSpriteCoordAttr(from, BATTLER_COORD_ATTR_LEFT) + 8);
        task->data[14] = (s16)(GetBattlerSpriteCoordAttr(from, BATTLER_COORD_ATTR_TOP) + 8);
    }
    else
    {
        task->data[10] = 10;
        task->data[11] = (s16)(GetBattlerSpriteCoordAttr(from, BATTLER_COORD_ATTR_RIGHT) - 8);
        task->data[12] = (s16)(GetBattlerSpriteCoordAttr(from, BATTLER_COORD_ATTR_BOTTOM) - 8);
        task->data[13] = (s16)(GetBattlerSpriteCoordAttr(to, BATTLER_COORD_ATTR_RIGHT) - 8);
        task->data[14] = (s16)(GetBattlerSpriteCoordAttr(to, BATTLER_COORD_ATTR_BOTTOM) - 8);
    }
    task->data[1] = SKILL_SWAP_ORB_WAIT;
    task->func = AnimTask_SkillSwap_Step;
}

// --- Psycho Boost ---

void AnimPsychoBoost(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
        sprite->data[1] = 8;
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALPHA_ALL_SECOND);
        SetGpuReg(REG_OFFSET_BLDALPHA, BlendWeights(8, 8));
        sprite->data[0]++;
        break;
    case 1:
        if (SpriteAffineAnimDone(sprite))
        {
            PlaySE12WithPanning(PSYCHO_BOOST_SONG, BattleAnimAdjustPanning(SOUND_PAN_ATTACKER));
            ChangeSpriteAffineAnim(sprite, 1);
            sprite->data[0]++;
        }
        break;
    case 2:
        if (++sprite->data[2] > 2)
        {
            sprite->data[2] = 0;
            sprite->data[1]--;
            SetGpuReg(REG_OFFSET_BLDALPHA, BlendWeights(sprite->data[1], (s16)(16 - sprite->data[1])));
            if (sprite->data[1] == 0)
            {
                sprite->invisible = TRUE;
                sprite->data[0]++;
            }
        }
        // A rise of 3.5 pixels a frame, the fraction carried in data 3.
        sprite->data[3] = (s16)(sprite->data[3] + 0x380);
        sprite->y2 = (s16)(sprite->y2 - (sprite->data[3] >> 8));
        sprite->data[3] &= 0xFF;
        break;
    default:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimSprite(sprite);
        break;
    }
}

// --- Markers ---

static void AnimQuestionMark_Step2(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        if (!SpriteAffineAnimDone(sprite))
            return;
        FreeOamMatrix(sprite->oam.matrixNum);
        sprite->oam.affineMode = OAM_AFFINE_OFF;
        sprite->data[1] = QUESTION_MARK_LINGER;
        sprite->data[0] = 1;
        return;
    }
    if (--sprite->data[1] <= 0)
        DestroyAnimSprite(sprite);
}

static void AnimQuestionMark_Step1(Sprite *sprite)
{
    sprite->data[0] = 0;
    // Without a free matrix the mark stays flat and only lingers.
    if (gOamMatrixAllocBitmap == 0xFFFFFFFFu)
    {
        sprite->data[1] = QUESTION_MARK_LINGER;
        sprite->data[0] = 1;
        sprite->callback = AnimQuestionMark_Step2;
        return;
    }
    sprite->oam.affineMode = OAM_AFFINE_NORMAL;
    sprite->affineAnims = sAffineAnims_QuestionMark.seqs;
    InitSpriteAffineAnim(sprite);
    sprite->callback = AnimQuestionMark_Step2;
}

void AnimQuestionMark(Sprite *sprite)
{
    s16 x = (s16)(GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_WIDTH) / 2);
    s16 y = (s16)(GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_HEIGHT) / 2);
    if (AttackerOnOpponentSide())
        x = (s16)-x;
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + x);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) - y);
    if (sprite->y < 16)
        sprite->y = 16;
    StoreSpriteCallbackInData6(sprite, AnimQuestionMark_Step1);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

void AnimBentSpoon(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    if (AttackerOnOpponentSide())
    {
        StartSpriteAnim(sprite, 1);
        sprite->x = (s16)(sprite->x - 40);
        sprite->y = (s16)(sprite->y + 10);
    }
    else
    {
        sprite->x = (s16)(sprite->x + 40);
        sprite->y = (s16)(sprite->y - 10);
    }
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

static void AnimRedX_Step(Sprite *sprite)
{
    if (sprite->data[1] > sprite->data[0] - 10)
        sprite->invisible = sprite->data[1] & 1;
    // A negative length ends at once instead of after the counter wraps.
    if (sprite->data[1] >= sprite->data[0])
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[1]++;
}

void AnimRedX(Sprite *sprite)
{
    if (gBattleAnimArgs[0] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    }
    sprite->data[0] = gBattleAnimArgs[1];
    sprite->callback = AnimRedX_Step;
}

PC_GAME_FUNC(AnimTask_ImprisonOrbs);
PC_GAME_FUNC(AnimTask_SkillSwap);
