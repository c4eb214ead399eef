// The opening cinematic's third scene: the entrance of the two creatures and
// their fight, with the horned one's movements and the clawed one's swipes.
#include "intro_internal.h"

// --- Scene 3: the entrance ---

#define SHADEGRIN_BG_Y 496
// The tilemap stacks the animation frames vertically, 128 pixels apart. Frame n is shown by
// scrolling to 496 + 128 * n, so frame 1 sits at 624 and frame 2 at 752.
#define SHADEGRIN_FRAME_ROWS 128

// Written by the grass sprite's callback and read by the scroll task, which have no other link.
static bool8 sBgScrollSlow;
// The bounce task and the attack task both set this layer's vertical scroll, so the bounce has to
// be paused while an attack runs.
static bool8 sShadegrinBouncePaused;

// Runs without an end condition of its own. Scroll steps are in 1/256 pixel, so 0x400 is 4 pixels
// a frame and 0x20 is an eighth of a pixel.
static void Scene3_Task_BgScroll(u8 taskId)
{
    (void)taskId;
    ChangeBgX(BG_SCENE3_BACKGROUND, sBgScrollSlow ? 0x20 : 0x400, BG_COORD_ADD);
}

static void Scene3_StartBgScroll(void)
{
    // The flag is static and keeps its value from an earlier run, so it is reset before the task
    // can read it.
    sBgScrollSlow = FALSE;
    CreateTask(Scene3_Task_BgScroll, 0);
}

static void Scene3_SlowBgScroll(void)
{
    sBgScrollSlow = TRUE;
}

// Moves the grass left in two stages and couples the background speed to it. At first data[1]
// loses 160 a frame, and 160 >> 5 gives 5 pixels. After 49 frames x is 296 - 245 = 51, the first
// value at or below 52, and the creeping stage of 1 pixel a frame takes over.
void SpriteCB_Grass(Sprite *sprite)
{
    if (sprite->x > 52)
    {
        sprite->data[1] -= 160;
        sprite->x = (s16)(sprite->data[0] + (sprite->data[1] >> 5));
        // Reached once per sprite, on the frame that crosses 52; later frames skip this branch
        // because x is already at or below the limit.
        if (sprite->x <= 52)
            Scene3_SlowBgScroll();
        return;
    }
    sprite->x--;
    if (sprite->x < -32)
    {
        sprite->invisible = TRUE;
        DestroySprite(sprite);
    }
}

static Sprite *Scene3_CreateGrassSprite(void)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_Grass, 296, 112, 7);
    if (spriteId == SPRITE_NONE)
        return nullptr;
    // The callback recomputes x from this start value, so it must equal the x passed to
    // CreateSprite or the grass would jump on its first frame.
    gSprites[spriteId].data[0] = 296;
    gSprites[spriteId].data[1] = 0;
    return &gSprites[spriteId];
}

// Task words: 0 the frame, 1 the frame counter.
static void Scene3_Task_ShadegrinBounce(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (sShadegrinBouncePaused)
        return;
    // Flips between frames 0 and 1 every 30 unpaused frames. The counter holds its value during a
    // pause, so the rhythm continues from where it stopped.
    if (++data[1] >= 30)
    {
        data[1] = 0;
        data[0] ^= 1;
        ChangeBgY(BG_SCENE3_SHADEGRIN, (u32)((SHADEGRIN_BG_Y + data[0] * SHADEGRIN_FRAME_ROWS) * 256), BG_COORD_SET);
    }
}

static void Scene3_PauseShadegrinBounce(void)
{
    sShadegrinBouncePaused = TRUE;
}

static void Scene3_ResumeShadegrinBounce(void)
{
    sShadegrinBouncePaused = FALSE;
}

// True whenever the layer is scrolled away from frame 0. The fight waits for false before it swaps
// the layer for sprites.
static bool8 Scene3_IsShadegrinMidBounce(void)
{
    return GetBgY(BG_SCENE3_SHADEGRIN) != (u32)(SHADEGRIN_BG_Y * 256);
}

// Task words: 0 the frame counter, 1 the step in 1/256 pixels.
static void Scene3_Task_ShadegrinEnter(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Runs at 4 pixels a frame for 40 frames, then brakes by 16/256 pixel a frame. From the start
    // at 24 pixels, the fast part reaches 184, and 16 braking frames carry it past 239, where it
    // is clamped. The floor of 17 keeps the speed above zero so the end is always reached.
    if (data[0] < 40)
    {
        data[0]++;
        data[1] = 0x400;
    }
    else if (data[1] > 17)
    {
        data[1] -= 16;
        if (data[1] < 17)
            data[1] = 17;
    }
    u32 x = ChangeBgX(BG_SCENE3_SHADEGRIN, (u32)data[1], BG_COORD_ADD);
    // The window set up in the first state of the entrance is needed only until the layer has
    // scrolled beyond 128 pixels. Clearing the bit again on later frames changes nothing.
    if (x > 128 * 256)
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
    if (x > 239 * 256)
    {
        ChangeBgX(BG_SCENE3_SHADEGRIN, 239 * 256, BG_COORD_SET);
        DestroyTask(taskId);
    }
}

// Spikehorn's entrance: words 0 x in 1/16 pixels, 1 the speed, 2 the steps,
// 3 the end x, 4 the frame counter.
static void Scene3_SpriteCB_SpikehornEnter(Sprite *sprite)
{
    sprite->data[4]++;
    // Braking starts at the 40th frame and stops at speed 1, so the sprite still creeps to its end
    // x. From 0 to 180 in 52 steps the speed is 2880 / 52 = 55; 39 full-speed frames give 2145,
    // and 16 slowing ones add 744, which arrives on frame 55.
    if (sprite->data[4] >= 40 && sprite->data[1] > 1)
        sprite->data[1]--;
    sprite->data[0] += sprite->data[1];
    sprite->x = sprite->data[0] >> 4;
    if (sprite->x >= sprite->data[3])
    {
        sprite->x = sprite->data[3];
        // The dummy callback is the completion signal that Scene3_IsSpikehornEntering looks for.
        sprite->callback = SpriteCallbackDummy;
    }
}

static void Scene3_StartSpikehornEntrance(Sprite *sprite, s16 startX, s16 endX, u16 steps)
{
    // Prevents a division by zero in the speed below.
    if (steps == 0)
        steps = 1;
    sprite->data[0] = (s16)(startX * 16);
    sprite->data[1] = (s16)((endX - startX) * 16 / steps);
    sprite->data[2] = (s16)steps;
    sprite->data[3] = endX;
    sprite->data[4] = 0;
    sprite->x = startX;
    sprite->y = 100;
    sprite->callback = Scene3_SpriteCB_SpikehornEnter;
}

Sprite *Scene3_CreateSpikehornSprite(void)
{
    return SpriteOrNull(CreateSprite(&sSpriteTemplate_Scene3_Spikehorn, 0, 100, 9));
}

// A missing sprite counts as not entering, so a failed creation cannot hold up the scene.
static bool8 Scene3_IsSpikehornEntering(Sprite *sprite)
{
    return sprite != nullptr && sprite->callback == Scene3_SpriteCB_SpikehornEnter;
}

void IntroCB_Scene3_Entrance(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        LoadPalette(sScene3_Bg_Pal, 1 * 16, sizeof(sScene3_Bg_Pal));
        LoadPalette(sShadegrin_Pal, 5 * 16, sizeof(sShadegrin_Pal));
        // Everything but palette 0 is blacked out while tiles and maps load; state 2 removes the
        // blend once the graphics are in place.
        BlendPalettes(PALETTES_ALL_BUT_0, 16, RGB_BLACK);
        InitBgsFromTemplates(0, sBgTemplates_Scene3, 2);
        DecompressAndCopyTileDataToVram(BG_SCENE3_BACKGROUND, sScene3_Bg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE3_BACKGROUND, sScene3_Bg_Map, 0, 0, 1);
        ShowBg(BG_SCENE3_BACKGROUND);
        HideBg(0);
        HideBg(2);
        HideBg(3);
        IntroResetBgPositions();
        // Window 0 covers x 0 to 120 and y 32 to 128. Outside it, 0x3F enables every layer, the
        // sprites and the colour effects.
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_WININ, WININ_WIN0_BG1_OBJ);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F);
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, 120));
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(32, 128));
        ptr->state++;
        break;
    case 1:
        // A true result means the previous decompression buffers are still in use, so the state is
        // retried on the next frame. State 2 waits the same way for the loads started here.
        if (!FreeTempTileDataBuffersIfPossible())
        {
            DecompressAndCopyTileDataToVram(BG_SCENE3_SHADEGRIN, sScene3_ShadegrinAnim_Gfx, 0, 0, 0);
            DecompressAndCopyTileDataToVram(BG_SCENE3_SHADEGRIN, sScene3_ShadegrinAnim_Map, 0, 0, 1);
            ChangeBgX(BG_SCENE3_SHADEGRIN, 24 * 256, BG_COORD_SET);
            ChangeBgY(BG_SCENE3_SHADEGRIN, SHADEGRIN_BG_Y * 256, BG_COORD_SET);
            ptr->state++;
        }
        break;
    case 2:
        if (!FreeTempTileDataBuffersIfPossible())
        {
            BlendPalettes(PALETTES_ALL_BUT_0, 0, RGB_BLACK);
            ShowBg(BG_SCENE3_SHADEGRIN);
            // Clears a pause left over from an earlier run, otherwise the new bounce task would
            // stand still.
            sShadegrinBouncePaused = FALSE;
            CreateTask(Scene3_Task_ShadegrinBounce, 0);
            ptr->scene3SpikehornSprite = Scene3_CreateSpikehornSprite();
            if (ptr->scene3SpikehornSprite != nullptr)
                Scene3_StartSpikehornEntrance(ptr->scene3SpikehornSprite, 0, 180, 52);
            CreateTask(Scene3_Task_ShadegrinEnter, 0);
            Scene3_StartBgScroll();
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 3:
        ptr->timer++;
        if (ptr->timer == 16)
            ptr->scene3GrassSprite = Scene3_CreateGrassSprite();
        // The two entrances have different lengths, 55 and 56 steps, so both must be finished
        // before the fight starts.
        if (!Scene3_IsSpikehornEntering(ptr->scene3SpikehornSprite) && !FuncIsActiveTask(Scene3_Task_ShadegrinEnter))
            SetIntroCB(ptr, IntroCB_Scene3_Fight);
        break;
    }
}

// --- Scene 3: Spikehorn's movements ---

static void SpriteCB_SpikehornCry(Sprite *sprite)
{
    // Holds the crouch for 9 frames, changes to the crying pose, plays the sound a frame later,
    // then shakes for 49 frames.
    switch (sprite->data[0])
    {
    case 0:
        if (++sprite->data[1] >= 9)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_CRY);
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
        PlayCry_ByMode(INTRO_SPECIES_SPIKEHORN, 63, 1);
        sprite->data[1] = 0;
        sprite->data[0]++;
        break;
    case 2:
        sprite->data[1]++;
        // Bit 1 of the counter changes every two frames, which shakes the sprite by one pixel:
        // frames 2 and 3 are down, 4 and 5 are up.
        sprite->y2 = (sprite->data[1] & 2) ? 1 : 0;
        if (sprite->data[1] >= 49)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_NORMAL);
            sprite->y2 = 0;
            sprite->callback = SpriteCallbackDummy;
        }
        break;
    }
}

void Scene3_StartSpikehornCry(Sprite *sprite)
{
    StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    // Lowers the sprite by 3 pixels for the crouch; the shake in the last phase overwrites this
    // offset.
    sprite->y2 = 3;
    sprite->callback = SpriteCB_SpikehornCry;
}

// Hop: words 0 the phase, 1 the frames left, 2 the horizontal offset in
// 1/16 pixels, 3 its step, 4 the angle in 1/16, 5 its step, 6 a counter,
// 7 the sine shift.
static void SpriteCB_SpikehornHop(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        if (++sprite->data[6] >= 5)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_HOP);
            sprite->data[6] = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
        sprite->data[1]--;
        sprite->data[2] += sprite->data[3];
        sprite->x2 = sprite->data[2] >> 4;
        sprite->data[4] += sprite->data[5];
        // The sine is shifted down to give the height, so a larger shift is a lower hop. With a
        // sine peak of 256, a shift of 5 gives 8 pixels and a shift of 4 gives 16.
        sprite->y2 = (s16)(-(IntroSine(sprite->data[4] >> 4) >> sprite->data[7]));
        if (sprite->data[1] <= 0)
        {
            sprite->y2 = 0;
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
            // The shift also chooses the ending. A hop with shift 5 stops in the crouch, ready for
            // a following move, while any other shift goes on to stand up after 5 frames.
            if (sprite->data[7] == 5)
            {
                sprite->callback = SpriteCallbackDummy;
                return;
            }
            sprite->data[0]++;
        }
        break;
    case 2:
        if (++sprite->data[6] >= 5)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_NORMAL);
            sprite->callback = SpriteCallbackDummy;
        }
        break;
    }
}

void Scene3_StartSpikehornHop(Sprite *sprite, u16 frames, s16 distance, u8 sineShift)
{
    if (frames == 0)
        frames = 1;
    sprite->data[0] = 0;
    sprite->data[1] = (s16)frames;
    // Starts from the current offset, so consecutive hops add up: two hops of 12 pixels leave x2
    // at 24.
    sprite->data[2] = (s16)(sprite->x2 * 16);
    sprite->data[3] = (s16)(distance * 16 / (s16)frames);
    sprite->data[4] = 0;
    // The angle gains 0x800 / 16 = 128 units over the hop, whatever its length, which is half a
    // turn of 256. For 8 frames the step is 256, or 16 units a frame.
    sprite->data[5] = (s16)(0x800 / frames);
    sprite->data[6] = 0;
    sprite->data[7] = sineShift;
    StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
    sprite->callback = SpriteCB_SpikehornHop;
}

static void CreateSpikehornRecoilDustSprites(s16 x, s16 y, u16 state);

// Recoil: words 0 the phase, 1 a frame counter, 2 the angle, 3 the
// horizontal offset in 1/16 pixels, 4 the frames of the push, 7 its speed.
static void SpriteCB_SpikehornRecoil(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        if (++sprite->data[1] >= 5)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_HOP);
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
        sprite->data[3] += sprite->data[7];
        sprite->x2 = sprite->data[3] >> 4;
        // The delay is 0 here, so the push slows from its first frame. The speeds 40 down to 25
        // sum to 520, and 520 >> 4 leaves the sprite 32 pixels to the right.
        if (++sprite->data[4] > sSpikehornAnimDelayTime && sprite->data[7] > 0)
            sprite->data[7]--;
        sprite->data[2] += 8;
        sprite->y2 = (s16)(-(IntroSine(sprite->data[2]) * sSpikehornJumpMult) >> sSpikehornJumpDiv);
        if (sprite->data[4] >= 16)
        {
            sprite->y2 = 0;
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
            // Restarting from a fixed seed makes the dust pattern the same in each recoil.
            sRecoilDustState = INTRO_RECOIL_DUST_SEED;
            sprite->data[7] = 28;
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 2:
        sprite->data[1]++;
        // Frames 7 to 13 each throw two dust sprites, 14 in total if all can be created. The seed
        // is advanced here because the callee receives only a copy.
        if (sprite->data[1] >= 7)
        {
            CreateSpikehornRecoilDustSprites(sprite->x + sprite->x2, sprite->y + sprite->y2, sRecoilDustState);
            sRecoilDustState = (u16)(sRecoilDustState * 0x4E6D);
        }
        if (sprite->data[1] >= 13)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_NORMAL);
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 3:
        // Hops back by exactly the offset gathered in the push, so x2 ends at 0. The hop replaces
        // this callback, so Scene3_SpikehornAnimIsRunning stays true until the landing is over.
        if (++sprite->data[1] >= sSpikehornRecoilReturnTime)
            Scene3_StartSpikehornHop(sprite, 16, (s16)-sprite->x2, 4);
        break;
    }
}

void Scene3_StartSpikehornRecoil(Sprite *sprite)
{
    // These tuning values are shared with the attack, so each move must set the ones it uses
    // before its callback runs.
    sSpikehornRecoilReturnTime = 16;
    sSpikehornAnimDelayTime = 0;
    sSpikehornJumpMult = 3;
    sSpikehornJumpDiv = 5;
    StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
    for (u8 i = 0; i <= 4; i++)
        sprite->data[i] = 0;
    sprite->data[7] = 40;
    sprite->callback = SpriteCB_SpikehornRecoil;
}

// Attack: words 0 the phase, 1 the leap in 1/16, 2 a frame counter, 7 the
// leap's speed.
static void SpriteCB_SpikehornAttack(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // Shakes by one pixel for 18 frames, changing side on even frames, then stays still until
        // the delay of 40 frames has passed.
        sprite->data[2]++;
        if (sprite->data[2] <= 18)
        {
            if (sprite->data[2] % 2 == 0)
                sprite->x2 = (sprite->data[2] % 4 == 0) ? 1 : -1;
        }
        else
        {
            sprite->x2 = 0;
        }
        if (sprite->data[2] >= sSpikehornAnimDelayTime)
        {
            StartSpriteAnim(sprite, ANIM_SPIKEHORN_ATTACK);
            sprite->data[0]++;
        }
        break;
    case 1:
    {
        // The leap goes left and slows from 36 to 12 sixteenths of a pixel a frame. This phase has
        // no end test: it continues until Scene3_SpikehornZoom replaces the callback.
        sprite->data[1] += sprite->data[7];
        if (sprite->data[7] > 12)
            sprite->data[7]--;
        s16 t = sprite->data[1] >> 4;
        sprite->x2 = (s16)-t;
        sprite->y2 = (s16)(-(IntroSine(t) * sSpikehornJumpMult) >> sSpikehornJumpDiv);
        break;
    }
    }
}

void Scene3_StartSpikehornAttack(Sprite *sprite)
{
    for (u8 i = 0; i <= 5; i++)
        sprite->data[i] = 0;
    // The leap writes x2 from zero, so the offset left by the hops is first moved into x. After an
    // entrance to 180 and two hops of 12 pixels, x becomes 204 and nothing visibly jumps.
    sprite->x += sprite->x2;
    sprite->x2 = 0;
    sSpikehornAnimDelayTime = 40;
    sSpikehornJumpMult = 3;
    sSpikehornJumpDiv = 4;
    sprite->data[7] = 36;
    StartSpriteAnim(sprite, ANIM_SPIKEHORN_CROUCH);
    sprite->callback = SpriteCB_SpikehornAttack;
}

// A null sprite counts as finished, which lets the fight's waiting states pass when the sprite
// could not be created.
bool8 Scene3_SpikehornAnimIsRunning(Sprite *sprite)
{
    return sprite != nullptr && sprite->callback != SpriteCallbackDummy;
}

void SpriteCB_RecoilDust(Sprite *sprite)
{
    // Speeds add up in 1/16 pixel and are applied to the stored origin, so fractions are not lost
    // between frames.
    sprite->data[5] += sprite->data[3];
    sprite->data[6] += sprite->data[4];
    sprite->x = (s16)(sprite->data[1] - (sprite->data[5] >> 4));
    sprite->y = (s16)(sprite->data[2] + (sprite->data[6] >> 4));
    // Shows the sprite every other frame. Since data[7] is 0 for one of a pair and 1 for the
    // other, the two take turns.
    sprite->invisible = ((sprite->data[0]++ + sprite->data[7]) & 1) != 0;
    if (sprite->animEnded)
        DestroySprite(sprite);
}

static void CreateSpikehornRecoilDustSprites(s16 x, s16 y, u16 state)
{
    for (u8 i = 0; i < 2; i++)
    {
        u8 spriteId = CreateSprite(&sSpriteTemplate_SpikehornRecoilDust, x - 22, y + 24, 10);
        if (spriteId != SPRITE_NONE)
        {
            Sprite *sprite = &gSprites[spriteId];
            sprite->data[1] = sprite->x;
            sprite->data[2] = sprite->y;
            sprite->data[7] = i;
            // Gives a leftward speed of 8 to 20 and a downward speed of 0 to 2, in sixteenths. A
            // state of 100 gives 100 % 13 + 8 = 17 and 100 % 3 = 1.
            sprite->data[3] = (s16)(state % 13 + 8);
            sprite->data[4] = (s16)(state % 3);
        }
        state = (u16)(state * 0x4E6D);
    }
}

// Must be called again after a sprite's shape or size is changed, because the corner offset
// depends on both.
static void Scene3_CalcCenterToCornerVec(Sprite *sprite)
{
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);
}

static void Scene3_SpikehornZoom(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    // Folds the leap's offsets into the base position before they are cleared, so the zoom starts
    // where the leap was stopped.
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    SetSpriteMatrixAnchor(sprite, 0, 42);
    sprite->callback = SpriteCallbackDummy;
    StartSpriteAffineAnim(sprite, AFFINEANIM_ZOOM);
}

// --- Scene 3: Shadegrin ---

static void Scene3_ApplyShadegrinAnim(u8 frame, s16 dx, s16 dy, s16 baseX)
{
    // Raising a background's scroll moves its picture left and up. Subtracting dx therefore makes
    // a positive dx go right, while a positive dy goes up.
    ChangeBgY(BG_SCENE3_SHADEGRIN, (u32)((SHADEGRIN_BG_Y + SHADEGRIN_FRAME_ROWS * frame + dy) * 256), BG_COORD_SET);
    ChangeBgX(BG_SCENE3_SHADEGRIN, (u32)((baseX - dx) * 256), BG_COORD_SET);
}

// Task words: 0 the state, 1 a frame counter, 3 the angle, 4 the base x,
// 5-6 the record, 7 the frame, 8 and 9 the amplitudes.
static void Scene3_Task_ShadegrinAttack(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    IntroSequenceData *ptr = (IntroSequenceData *)PcGetWordsPtr(&data[5]);
    switch (data[0])
    {
    case 0:
        // The angle starts at 64, where both offsets are zero for a sine peak of 256, so the new
        // frame and amplitudes cause no jump. The next state winds back from 64 to 32 over 16
        // frames.
        data[7] = 2;
        data[8] = 6;
        data[9] = 32;
        data[1] = 0;
        data[0]++;
        break;
    case 1:
        data[3] -= 2;
        if (++data[1] >= 16)
        {
            data[1] = 0;
            data[0]++;
        }
        break;
    case 2:
        // Raised 6 frames before the swipe sprites appear. The recoil begins with a 5-frame
        // crouch, so its push roughly coincides with the swipe.
        if (++data[1] == 14 && ptr != nullptr)
            ptr->shadegrinAttackLanded = TRUE;
        if (data[1] >= 16)
        {
            data[1] = 0;
            data[0]++;
        }
        break;
    case 3:
        data[3] += 8;
        // After four steps of 8 the angle is back from 32 to 64, the neutral point, which is why
        // frame and amplitudes are switched at this moment.
        if (++data[1] == 4)
        {
            Scene3_CreateShadegrinSwipeSprites();
            data[7] = 3;
            data[8] = 32;
            data[9] = 48;
        }
        if (data[1] >= 8)
        {
            data[1] = 0;
            data[0]++;
        }
        break;
    case 4:
        data[3] -= 8;
        if (++data[1] >= 4)
        {
            // Returns to frame 0 at the neutral angle, which puts the vertical scroll back at
            // exactly 496, the value Scene3_IsShadegrinMidBounce tests.
            data[7] = 0;
            data[3] = 64;
            data[0]++;
        }
        break;
    case 5:
        DestroyTask(taskId);
        // Leaves before the offsets are applied, so the layer is not moved again after the task is
        // destroyed.
        return;
    }
    // Adding 64 turns the sine into a cosine, so the sideways offset crosses zero where the
    // vertical one does.
    s16 dx = (s16)(-(IntroSine(data[3] + 64) * data[9]) >> 8);
    s16 dy = (s16)(data[8] - ((IntroSine(data[3]) * data[8]) >> 8));
    Scene3_ApplyShadegrinAnim((u8)data[7], dx, dy, data[4]);
}

static void Scene3_StartShadegrinAttack(IntroSequenceData *ptr)
{
    ptr->shadegrinAttackLanded = FALSE;
    u8 taskId = CreateTask(Scene3_Task_ShadegrinAttack, 4);
    // Without a task nothing would set the flag and the fight would wait forever, so the blow is
    // reported as landed at once.
    if (taskId == TASK_NONE)
    {
        ptr->shadegrinAttackLanded = TRUE;
        return;
    }
    PcSetWordsPtr(&gTasks[taskId].data[5], ptr);
    gTasks[taskId].data[3] = 64;
    // Keeps the layer's resting x in whole pixels, 239 after the entrance, as the base for the
    // lunge.
    gTasks[taskId].data[4] = (s16)(GetBgX(BG_SCENE3_SHADEGRIN) >> 8);
}

void SpriteCB_ShadegrinSwipe(Sprite *sprite)
{
    sprite->invisible ^= 1;
    if (sprite->animEnded)
        DestroySprite(sprite);
}

void Scene3_CreateShadegrinSwipeSprites(void)
{
    CreateSprite(&sSpriteTemplate_ShadegrinSwipe, 132, 78, 6);
    // The second swipe uses a different sprite shape, so its corner offset is recalculated before
    // its own animation starts. The first needs no changes, so its id is not kept.
    u8 spriteId = CreateSprite(&sSpriteTemplate_ShadegrinSwipe, 132, 118, 6);
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.shape = 1;   // wide
    sprite->oam.size = 2;
    Scene3_CalcCenterToCornerVec(sprite);
    StartSpriteAnim(sprite, ANIM_SWIPE_BOTTOM);
}

// Builds the creature from four sprites in a 2 by 2 grid, standing in for the background layer so
// that it can be scaled. Slots whose sprite could not be created hold null, which
// Scene3_ShadegrinZoom skips.
static void Scene3_CreateShadegrinSprite(IntroSequenceData *ptr)
{
    static const s16 kPositions[4][2] = {{49, 72}, {97, 72}, {49, 136}, {97, 136}};
    for (u8 i = 0; i < 4; i++)
    {
        u8 spriteId = CreateSprite(&sSpriteTemplate_Scene3_Shadegrin, kPositions[i][0], kPositions[i][1], 8);
        ptr->scene3ShadegrinSprites[i] = SpriteOrNull(spriteId);
        if (spriteId == SPRITE_NONE)
            continue;
        Sprite *sprite = &gSprites[spriteId];
        StartSpriteAnim(sprite, i);
        // Odd indexes are the right column, which uses tall sprites.
        if (i & 1)
        {
            sprite->oam.shape = 2;   // tall
            Scene3_CalcCenterToCornerVec(sprite);
        }
    }
}

static void Scene3_ShadegrinZoom(IntroSequenceData *ptr)
{
    for (u8 i = 0; i < 4; i++)
    {
        Sprite *sprite = ptr->scene3ShadegrinSprites[i];
        if (sprite == nullptr)
            continue;
        // Each piece has its own anchor, since a shared one would scale the four separately
        // instead of as one picture.
        SetSpriteMatrixAnchor(sprite, sShadegrinZoomMatrixAnchors[i][0], sShadegrinZoomMatrixAnchors[i][1]);
        sprite->callback = SpriteCB_IntroIdle;
        StartSpriteAffineAnim(sprite, AFFINEANIM_ZOOM);
    }
}

static bool8 SpikehornMoving(IntroSequenceData *ptr)
{
    return Scene3_SpikehornAnimIsRunning(ptr->scene3SpikehornSprite);
}

void IntroCB_Scene3_Fight(IntroSequenceData *ptr)
{
    Sprite *spikehorn = ptr->scene3SpikehornSprite;
    switch (ptr->state)
    {
    case 0:
        ptr->timer = 0;
        ptr->state++;
        break;
    case 1:
        if (++ptr->timer >= 31)
        {
            if (spikehorn != nullptr)
                Scene3_StartSpikehornCry(spikehorn);
            ptr->state++;
        }
        break;
    case 2:
        if (!SpikehornMoving(ptr))
        {
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 3:
        if (++ptr->timer >= 31)
        {
            // The pause must come first, or a bounce step could overwrite the scroll set by the
            // attack task.
            Scene3_PauseShadegrinBounce();
            Scene3_StartShadegrinAttack(ptr);
            ptr->state++;
        }
        break;
    case 4:
        if (ptr->shadegrinAttackLanded)
        {
            if (spikehorn != nullptr)
                Scene3_StartSpikehornRecoil(spikehorn);
            ptr->state++;
        }
        break;
    case 5:
        if (!SpikehornMoving(ptr))
        {
            // With a sprite, the recoil and the hop back take 76 frames, while the attack task has
            // about 15 left when they start. The task is therefore gone before the bounce resumes.
            Scene3_ResumeShadegrinBounce();
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 6:
        if (++ptr->timer >= 17)
        {
            if (spikehorn != nullptr)
                Scene3_StartSpikehornHop(spikehorn, 8, 12, 5);
            ptr->state++;
        }
        break;
    case 7:
        if (!SpikehornMoving(ptr))
        {
            // Can follow at once because a hop with shift 5 ends in the crouch with which the next
            // one begins.
            if (spikehorn != nullptr)
                Scene3_StartSpikehornHop(spikehorn, 8, 12, 5);
            ptr->state++;
        }
        break;
    case 8:
        if (!SpikehornMoving(ptr))
        {
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 9:
        if (++ptr->timer >= 21)
        {
            if (spikehorn != nullptr)
                Scene3_StartSpikehornAttack(spikehorn);
            ptr->state++;
        }
        break;
    case 10:
        // The sprites replace the picture in its resting pose, so the swap waits for frame 0 and
        // then pauses the bounce to keep it there.
        if (!Scene3_IsShadegrinMidBounce())
        {
            Scene3_PauseShadegrinBounce();
            Scene3_CreateShadegrinSprite(ptr);
            ptr->state++;
        }
        break;
    case 11:
        // Done one state after the sprites are created, so the creature does not vanish for a
        // frame between the two.
        HideBg(BG_SCENE3_SHADEGRIN);
        ptr->timer = 0;
        ptr->state++;
        break;
    case 12:
        ptr->timer++;
        if (ptr->timer == 48)
            BeginNormalPaletteFade(PALETTE_SELECTED(1) | PALETTE_SELECTED(2), 2, 0, 16, RGB_BLACK);
        // The leap continues during this wait, so the limit also decides how far it has travelled
        // when the zoom freezes it.
        if (ptr->timer >= 121)
        {
            Scene3_SpikehornZoom(spikehorn);
            Scene3_ShadegrinZoom(ptr);
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 13:
        if (++ptr->timer >= 9)
        {
            // Entries 16 to 47 are background palettes 1 and 2. The fade starts at strength 0 from
            // the unfaded colours, so turning them white gives a flash before everything but
            // palette 0 goes black.
            for (u16 i = 16; i < 48; i++)
                gPlttBufferUnfaded[i] = RGB_WHITE;
            BeginNormalPaletteFade(PALETTES_ALL_BUT_0, -2, 0, 16, RGB_BLACK);
            ptr->state++;
        }
        break;
    case 14:
        // Waits for the fade to finish, so the final pause of 61 frames is counted on a black
        // screen.
        if (!gPaletteFade.active)
        {
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 15:
        if (++ptr->timer >= 61)
            SetIntroCB(ptr, IntroCB_ExitToTitleScreen);
        break;
    }
}
