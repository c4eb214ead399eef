// Sprite frame and affine animation: two small command interpreters, stepped
// once per frame per sprite. A frame animation picks the image shown, for
// how long and with which flips; an affine animation changes the scale and
// rotation of the sprite's matrix, which is rebuilt from them.
#include "gfx/sprite.h"

struct AffineAnimState
{
    u8 animNum;
    u8 animCmdIndex;
    u8 delayCounter;
    u8 loopCounter;
    s16 xScale;   // 8.8
    s16 yScale;
    u16 rotation;   // 0x10000 per turn
};

bool8 gAffineAnimsDisabled;
PC_ASSET_DATA(OamDimensionsRow, sOamDimensionsCopy, 3);

// One per matrix: an affine animation belongs to the matrix, not the sprite.
static AffineAnimState sAffineAnimStates[OAM_MATRIX_COUNT];

// The most commands one step carries out at once. Loops run the next step at
// once; only data in which loops lead straight back into loops needs more,
// and stopping there keeps it from running forever.
#define MAX_COMMANDS_PER_STEP 64

static const AnimCmd sEndCmd = ANIM_END;
static const AffineAnimCmd sAffineEndCmd = AFFINE_ANIM_END;
static const AffineAnimCmd sAffineZeroFrame = AFFINE_ANIM_FRAME(0, 0, 0, 0);

// --- Frame animation ---

static u16 AnimLength(const Sprite *sprite)
{
    const AnimSeq *seq = sprite->anims.At(sprite->animNum);
    return seq != nullptr ? seq->count : 0;
}

// Command index of the sprite's animation; the end command past its end.
static const AnimCmd *GetAnimCmd(const Sprite *sprite, u8 index)
{
    const AnimSeq *seq = sprite->anims.At(sprite->animNum);
    const AnimCmd *cmd = seq != nullptr ? seq->At(index) : nullptr;
    return cmd != nullptr ? cmd : &sEndCmd;
}

static void SetFlips(Sprite *sprite, const AnimCmd *cmd)
{
    u32 matrixNum = sprite->oam.matrixNum & ~(u32)(OAM_MATRIX_HFLIP | OAM_MATRIX_VFLIP);
    if (cmd->frame.hFlip ^ sprite->hFlip)
        matrixNum |= OAM_MATRIX_HFLIP;
    if (cmd->frame.vFlip ^ sprite->vFlip)
        matrixNum |= OAM_MATRIX_VFLIP;
    sprite->oam.matrixNum = matrixNum;
}

// Shows the frame of cmd: a tile offset into the sheet, or a copy of that
// image into the sprite's own tiles in the next vertical blank.
static void SetFrame(Sprite *sprite, const AnimCmd *cmd)
{
    u8 duration = cmd->frame.duration;
    sprite->animDelayCounter = duration != 0 ? duration - 1 : 0;
    if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        SetFlips(sprite, cmd);
    if (sprite->usingSheet)
        sprite->oam.tileNum = (sprite->sheetTileStart + cmd->frame.imageValue) & 0x3FF;
    else
        RequestSpriteFrameImageCopy(cmd->frame.imageValue, sprite->oam.tileNum, sprite->images);
}

// Back to the first command after the previous loop command, or command 0;
// the next increment lands there.
static void AnimGoToLoopStart(Sprite *sprite)
{
    sprite->animCmdIndex--;
    while (sprite->animCmdIndex != 0 && GetAnimCmd(sprite, sprite->animCmdIndex - 1)->type != ANIM_CMD_LOOP)
        sprite->animCmdIndex--;
    sprite->animCmdIndex--;
}

// Each command answers TRUE when the next one runs at once.
static bool8 AnimCmd_loop(Sprite *sprite, const AnimCmd *cmd)
{
    if (sprite->animLoopCounter != 0)
        sprite->animLoopCounter--;
    else
        sprite->animLoopCounter = cmd->loop.count;
    if (sprite->animLoopCounter != 0)
        AnimGoToLoopStart(sprite);
    return TRUE;
}

static bool8 AnimCmd_end(Sprite *sprite, const AnimCmd *cmd)
{
    (void)cmd;
    sprite->animCmdIndex--;
    sprite->animEnded = TRUE;
    return FALSE;
}

// A jump outside the sequence ends the animation there.
static bool8 AnimCmd_jump(Sprite *sprite, const AnimCmd *cmd)
{
    u8 target = cmd->jump.target;
    if (target >= AnimLength(sprite))
        return AnimCmd_end(sprite, cmd);
    sprite->animCmdIndex = target;
    SetFrame(sprite, GetAnimCmd(sprite, target));
    return FALSE;
}

static bool8 AnimCmd_frame(Sprite *sprite, const AnimCmd *cmd)
{
    SetFrame(sprite, cmd);
    return FALSE;
}

static bool8 (*const sAnimCmdFuncs[])(Sprite *, const AnimCmd *) = {
    AnimCmd_loop,
    AnimCmd_jump,
    AnimCmd_end,
    AnimCmd_frame,
};

// Index into sAnimCmdFuncs; a negative type that is no command ends.
static u8 AnimCmdKind(s16 type)
{
    if (type >= 0)
        return 3;
    if (type == ANIM_CMD_LOOP)
        return 0;
    if (type == ANIM_CMD_JUMP)
        return 1;
    return 2;
}

static void BeginAnim(Sprite *sprite)
{
    sprite->animCmdIndex = 0;
    sprite->animEnded = FALSE;
    sprite->animLoopCounter = 0;
    const AnimCmd *cmd = GetAnimCmd(sprite, 0);
    // An animation that is only an end command begins again next frame.
    if (cmd->frame.imageValue == 0xFFFF)
        return;
    sprite->animBeginning = FALSE;
    SetFrame(sprite, cmd);
}

static void ContinueAnim(Sprite *sprite)
{
    for (u32 n = 0; n < MAX_COMMANDS_PER_STEP; n++)
    {
        if (sprite->animDelayCounter != 0)
        {
            if (!sprite->animPaused)
                sprite->animDelayCounter--;
            if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
                SetFlips(sprite, GetAnimCmd(sprite, sprite->animCmdIndex));
            return;
        }
        if (sprite->animPaused)
            return;
        sprite->animCmdIndex++;
        const AnimCmd *cmd = GetAnimCmd(sprite, sprite->animCmdIndex);
        if (!sAnimCmdFuncs[AnimCmdKind(cmd->type)](sprite, cmd))
            return;
    }
}

static void (*const sAnimFuncs[])(Sprite *) = {
    ContinueAnim,
    BeginAnim,
};

void StartSpriteAnim(Sprite *sprite, u8 animNum)
{
    sprite->animNum = animNum;
    sprite->animBeginning = TRUE;
    sprite->animEnded = FALSE;
}

void StartSpriteAnimIfDifferent(Sprite *sprite, u8 animNum)
{
    if (sprite->animNum != animNum)
        StartSpriteAnim(sprite, animNum);
}

void SeekSpriteAnim(Sprite *sprite, u8 animCmdIndex)
{
    u8 paused = sprite->animPaused;
    sprite->animCmdIndex = animCmdIndex - 1;
    sprite->animDelayCounter = 0;
    sprite->animBeginning = FALSE;
    sprite->animEnded = FALSE;
    sprite->animPaused = FALSE;
    ContinueAnim(sprite);
    // The step that follows in this frame counts the frame shown now.
    if (sprite->animDelayCounter != 0)
        sprite->animDelayCounter++;
    sprite->animPaused = paused;
}

// --- Affine animation ---

u8 GetSpriteMatrixNum(Sprite *sprite)
{
    return (sprite->oam.affineMode & OAM_AFFINE_NORMAL) ? sprite->oam.matrixNum : 0;
}

static void AffineAnimStateReset(u8 matrixNum)
{
    sAffineAnimStates[matrixNum] = AffineAnimState{0, 0, 0, 0, 0x100, 0x100, 0};
}

static u16 AffineAnimLength(const Sprite *sprite, const AffineAnimState *state)
{
    const AffineAnimSeq *seq = sprite->affineAnims.At(state->animNum);
    return seq != nullptr ? seq->count : 0;
}

// The state's current command, or null past the end of its animation.
static const AffineAnimCmd *FindAffineCmd(const Sprite *sprite, const AffineAnimState *state)
{
    const AffineAnimSeq *seq = sprite->affineAnims.At(state->animNum);
    return seq != nullptr ? seq->At(state->animCmdIndex) : nullptr;
}

static const AffineAnimCmd *GetAffineCmd(const Sprite *sprite, const AffineAnimState *state)
{
    const AffineAnimCmd *cmd = FindAffineCmd(sprite, state);
    return cmd != nullptr ? cmd : &sAffineEndCmd;
}

// The current command read as a frame; no change past the end.
static const AffineAnimCmd *GetAffineFrame(const Sprite *sprite, const AffineAnimState *state)
{
    const AffineAnimCmd *cmd = FindAffineCmd(sprite, state);
    return cmd != nullptr ? cmd : &sAffineZeroFrame;
}

// Adds the frame's values to the state and rebuilds the matrix.
static void ApplyAffineAnimFrameRelativeAndUpdateMatrix(u8 matrixNum, const AffineAnimCmd *frame)
{
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    state->xScale += frame->frame.xScale;
    state->yScale += frame->frame.yScale;
    state->rotation = (u16)((state->rotation + (frame->frame.rotation << 8)) & ~0xFF);
    SetOamMatrixRotationScaling(matrixNum, state->xScale, state->yScale, state->rotation);
}

// A frame with a duration changes the values once now and once in each of
// the next duration - 1 frames; one without sets them.
static void ApplyAffineAnimFrame(u8 matrixNum, const AffineAnimCmd *frame)
{
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    if (frame->frame.duration != 0)
    {
        ApplyAffineAnimFrameRelativeAndUpdateMatrix(matrixNum, frame);
        state->delayCounter = frame->frame.duration - 1;
        return;
    }
    state->xScale = frame->frame.xScale;
    state->yScale = frame->frame.yScale;
    state->rotation = (u16)(frame->frame.rotation << 8);
    ApplyAffineAnimFrameRelativeAndUpdateMatrix(matrixNum, &sAffineZeroFrame);
    state->delayCounter = 0;
}

static void AffineGoToLoopStart(const Sprite *sprite, AffineAnimState *state)
{
    state->animCmdIndex--;
    while (state->animCmdIndex != 0)
    {
        const AffineAnimSeq *seq = sprite->affineAnims.At(state->animNum);
        const AffineAnimCmd *before = seq != nullptr ? seq->At(state->animCmdIndex - 1) : nullptr;
        if (before != nullptr && before->type == AFFINE_ANIM_CMD_LOOP)
            break;
        state->animCmdIndex--;
    }
    state->animCmdIndex--;
}

static bool8 AffineAnimCmd_loop(Sprite *sprite, u8 matrixNum, const AffineAnimCmd *cmd)
{
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    if (state->loopCounter != 0)
        state->loopCounter--;
    else
        state->loopCounter = (u8)cmd->loop.count;
    if (state->loopCounter != 0)
        AffineGoToLoopStart(sprite, state);
    return TRUE;
}

static bool8 AffineAnimCmd_end(Sprite *sprite, u8 matrixNum, const AffineAnimCmd *cmd)
{
    (void)cmd;
    sprite->affineAnimEnded = TRUE;
    sAffineAnimStates[matrixNum].animCmdIndex--;
    ApplyAffineAnimFrameRelativeAndUpdateMatrix(matrixNum, &sAffineZeroFrame);
    return FALSE;
}

// A jump outside the animation ends it there.
static bool8 AffineAnimCmd_jump(Sprite *sprite, u8 matrixNum, const AffineAnimCmd *cmd)
{
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    u8 target = (u8)cmd->jump.target;
    if (target >= AffineAnimLength(sprite, state))
        return AffineAnimCmd_end(sprite, matrixNum, cmd);
    state->animCmdIndex = target;
    ApplyAffineAnimFrame(matrixNum, GetAffineFrame(sprite, state));
    return FALSE;
}

static bool8 AffineAnimCmd_frame(Sprite *sprite, u8 matrixNum, const AffineAnimCmd *cmd)
{
    (void)sprite;
    ApplyAffineAnimFrame(matrixNum, cmd);
    return FALSE;
}

static bool8 (*const sAffineAnimCmdFuncs[])(Sprite *, u8, const AffineAnimCmd *) = {
    AffineAnimCmd_loop,
    AffineAnimCmd_jump,
    AffineAnimCmd_end,
    AffineAnimCmd_frame,
};

static u8 AffineAnimCmdKind(s16 type)
{
    switch (type)
    {
    case AFFINE_ANIM_CMD_LOOP:
        return 0;
    case AFFINE_ANIM_CMD_JUMP:
        return 1;
    case AFFINE_ANIM_CMD_END:
        return 2;
    default:
        return 3;
    }
}

static void UpdateAnchor(Sprite *sprite)
{
    if (sprite->anchored)
        UpdateSpriteMatrixAnchorPos(sprite, sprite->data[6], sprite->data[7]);
}

static void BeginAffineAnim(Sprite *sprite)
{
    if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        return;
    // Whatever animation is selected, one whose table starts with an end
    // command never begins.
    const AffineAnimSeq *first = sprite->affineAnims.At(0);
    const AffineAnimCmd *firstCmd = first != nullptr ? first->At(0) : nullptr;
    if (firstCmd == nullptr || firstCmd->type == AFFINE_ANIM_CMD_END)
        return;
    u8 matrixNum = sprite->oam.matrixNum;
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    state->animCmdIndex = 0;
    state->delayCounter = 0;
    state->loopCounter = 0;
    sprite->affineAnimBeginning = FALSE;
    sprite->affineAnimEnded = FALSE;
    const AffineAnimCmd *cmd = FindAffineCmd(sprite, state);
    if (cmd != nullptr)
    {
        ApplyAffineAnimFrame(matrixNum, cmd);
    }
    else
    {
        // The selected animation is not in the table: it has ended.
        sprite->affineAnimEnded = TRUE;
        ApplyAffineAnimFrameRelativeAndUpdateMatrix(matrixNum, &sAffineZeroFrame);
    }
    UpdateAnchor(sprite);
}

static void ContinueAffineAnim(Sprite *sprite)
{
    if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        return;
    u8 matrixNum = sprite->oam.matrixNum;
    AffineAnimState *state = &sAffineAnimStates[matrixNum];
    for (u32 n = 0; n < MAX_COMMANDS_PER_STEP; n++)
    {
        if (state->delayCounter != 0)
        {
            if (!sprite->affineAnimPaused)
            {
                state->delayCounter--;
                ApplyAffineAnimFrameRelativeAndUpdateMatrix(matrixNum, GetAffineFrame(sprite, state));
            }
            break;
        }
        if (sprite->affineAnimPaused)
            return;
        state->animCmdIndex++;
        const AffineAnimCmd *cmd = GetAffineCmd(sprite, state);
        if (!sAffineAnimCmdFuncs[AffineAnimCmdKind(cmd->type)](sprite, matrixNum, cmd))
            break;
    }
    UpdateAnchor(sprite);
}

static void (*const sAffineAnimFuncs[])(Sprite *) = {
    ContinueAffineAnim,
    BeginAffineAnim,
};

void AnimateSprite(Sprite *sprite)
{
    sAnimFuncs[sprite->animBeginning](sprite);
    if (!gAffineAnimsDisabled)
        sAffineAnimFuncs[sprite->affineAnimBeginning](sprite);
}

void StartSpriteAffineAnim(Sprite *sprite, u8 animNum)
{
    u8 matrixNum = GetSpriteMatrixNum(sprite);
    AffineAnimStateReset(matrixNum);
    sAffineAnimStates[matrixNum].animNum = animNum;
    sprite->affineAnimBeginning = TRUE;
    sprite->affineAnimEnded = FALSE;
}

void StartSpriteAffineAnimIfDifferent(Sprite *sprite, u8 animNum)
{
    if (sAffineAnimStates[GetSpriteMatrixNum(sprite)].animNum != animNum)
        StartSpriteAffineAnim(sprite, animNum);
}

void ChangeSpriteAffineAnim(Sprite *sprite, u8 animNum)
{
    sAffineAnimStates[GetSpriteMatrixNum(sprite)].animNum = animNum;
    sprite->affineAnimBeginning = TRUE;
    sprite->affineAnimEnded = FALSE;
}

void ChangeSpriteAffineAnimIfDifferent(Sprite *sprite, u8 animNum)
{
    if (sAffineAnimStates[GetSpriteMatrixNum(sprite)].animNum != animNum)
        ChangeSpriteAffineAnim(sprite, animNum);
}

void InitSpriteAffineAnim(Sprite *sprite)
{
    u8 matrixNum = AllocOamMatrix();
    if (matrixNum == OAM_MATRIX_NONE)
    {
        // No matrix of its own: the sprite is drawn flat rather than
        // through a matrix another sprite turns and scales.
        sprite->oam.affineMode = OAM_AFFINE_OFF;
        sprite->oam.matrixNum = 0;
        CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, OAM_AFFINE_OFF);
        return;
    }
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);
    sprite->oam.matrixNum = matrixNum;
    sprite->affineAnimBeginning = TRUE;
    AffineAnimStateReset(matrixNum);
}

// --- Ends that never come ---

bool8 SpriteAnimDone(const Sprite *sprite)
{
    // An animation that is only an end command stays in its begin step and
    // never sets animEnded: it has nothing left to show.
    return sprite->animEnded || (sprite->animBeginning && GetAnimCmd(sprite, 0)->frame.imageValue == 0xFFFF);
}

bool8 SpriteAffineAnimDone(const Sprite *sprite)
{
    if (sprite->affineAnimEnded || !(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        return TRUE;
    // A table whose first animation starts with an end never begins.
    const AffineAnimSeq *first = sprite->affineAnims.At(0);
    const AffineAnimCmd *firstCmd = first != nullptr ? first->At(0) : nullptr;
    return sprite->affineAnimBeginning && (firstCmd == nullptr || firstCmd->type == AFFINE_ANIM_CMD_END);
}

bool8 SpriteAnimOrAffineAnimDone(const Sprite *sprite)
{
    return sprite->animEnded || sprite->affineAnimEnded || (SpriteAnimDone(sprite) && SpriteAffineAnimDone(sprite));
}

void ResetAffineAnimData(void)
{
    gAffineAnimsDisabled = FALSE;
    gOamMatrixAllocBitmap = 0;
    ResetOamMatrices();
    for (u8 i = 0; i < OAM_MATRIX_COUNT; i++)
        AffineAnimStateReset(i);
}

void SetSpriteMatrixAnchor(Sprite *sprite, s16 x, s16 y)
{
    sprite->data[6] = x;
    sprite->data[7] = y;
    sprite->anchored = TRUE;
}

#define ANCHOR_AXIS_UNCHANGED 0x800
#define MAX_OAM_DIMENSION 64

// The offset that keeps point pos of an axis dim pixels long in place
// under the matrix's scale on that axis. FALSE when it cannot be worked out
// (a scale of 0, or a size outside the sprite sizes), so the axis is left.
static bool AnchorOffset(s32 pos, u32 dim, s16 scale, s16 *offset)
{
    if (dim == 0 || dim > MAX_OAM_DIMENSION || scale == 0)
        return false;
    s32 base = (s32)dim * 256;
    s32 scaled = ((s32)dim << 16) / scale;
    s32 sub = scaled - base;
    s32 shift = sub < 0 ? (-sub) >> 9 : -(sub >> 9);
    u32 moved = (u32)pos * (u32)scaled / (u32)base;
    *offset = (s16)((u32)pos - moved - (u32)shift);
    return true;
}

void UpdateSpriteMatrixAnchorPos(Sprite *sprite, s32 x, s32 y)
{
    u8 shape = sprite->oam.shape, size = sprite->oam.size;
    if (shape >= 3)
        return;
    const OamMatrix *matrix = &gOamMatrices[GetSpriteMatrixNum(sprite)];
    if (x != ANCHOR_AXIS_UNCHANGED)
        AnchorOffset(x, sOamDimensionsCopy[shape][size][0], matrix->a, &sprite->x2);
    if (y != ANCHOR_AXIS_UNCHANGED)
        AnchorOffset(y, sOamDimensionsCopy[shape][size][1], matrix->d, &sprite->y2);
}

void CopyOamMatrix(u8 matrixNum, const OamMatrix *matrix)
{
    if (matrixNum < OAM_MATRIX_COUNT)
        gOamMatrices[matrixNum] = *matrix;
}
