// The weathers drawn as moving layers and drifting sprites: horizontal fog
// and underwater haze, volcanic ash, diagonal fog, sandstorm with its swirls,
// and underwater bubbles.
#include "field_weather_effects_internal.h"

// Runs each weather as a small state machine on the shared record w. An InitVars function rewinds
// initStep, Main advances it one step a call until weatherGfxLoaded is set, and InitAll repeats
// Main to do this at once. Finish advances finishStep, returning TRUE while work remains. The
// movement code turns the camera offset and slow drift counters into one shared layer position,
// which the sprite callbacks read so that the tiles move together. The created flags guard
// building and destroying, so both can be called again without harm to sprites already there or
// gone.
static const SpriteSheet sFogHorizontalSpriteSheet = {gWeatherFogHorizontalTiles, WEATHER_FOG_SHEET_SIZE,
                                                      GFXTAG_FOG_H};
static const SpriteSheet sFogDiagonalSpriteSheet = {gWeatherFogDiagonalTiles, WEATHER_FOG_SHEET_SIZE, GFXTAG_FOG_D};
static const SpriteSheet sAshSpriteSheet = {gWeatherAshTiles, WEATHER_ASH_SHEET_SIZE, GFXTAG_ASH};
static const SpriteSheet sSandstormSpriteSheet = {gWeatherSandstormTiles, WEATHER_SANDSTORM_SHEET_SIZE,
                                                  GFXTAG_SANDSTORM};
static const SpriteSheet sWeatherBubbleSpriteSheet = {gWeatherBubbleTiles, WEATHER_BUBBLE_SHEET_SIZE, GFXTAG_BUBBLE};

// --- Horizontal fog and underwater haze ---

static void UpdateFogHorizontalScroll(void)
{
    // The mask wraps the position at 256, also below zero: camera offset 10 with a drift of 20
    // gives -10, which becomes 246.
    w->fogHScrollPosX = (u16)((gSpriteCoordOffsetX - w->fogHScrollOffset) & 0xFF);
    // The counter passes 3 on the fourth call, so the fog drifts one pixel every four calls.
    if (++w->fogHScrollCounter > 3)
    {
        w->fogHScrollCounter = 0;
        w->fogHScrollOffset++;
    }
}

// Scroll and blend are reset only while the sprites do not exist. When the weather is started
// again over fog still on screen, the layer neither jumps nor drops back to the starting blend.
void FogHorizontal_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
    if (!w->fogHSpritesCreated)
    {
        w->fogHScrollPosX = 0;
        w->fogHScrollCounter = 0;
        w->fogHScrollOffset = 0;
        Weather_SetBlendCoeffs(0, 16);
    }
}

// Every pass runs the whole of FogHorizontal_Main, scrolling included, so the layer has already
// drifted a little when this returns.
void FogHorizontal_InitAll(void)
{
    FogHorizontal_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        FogHorizontal_Main();
}

// Bubbles_Main also runs this for its haze. After step 1 no case matches initStep, and a call only
// scrolls the layer.
void FogHorizontal_Main(void)
{
    UpdateFogHorizontalScroll();
    switch (w->initStep)
    {
    case 0:
        CreateFogHorizontalSprites();
        // The sprites now exist at the blend 0, 16 set by FogHorizontal_InitVars, and fade from
        // there. Weathers other than the plain fog that share this code get the weaker 4, 16.
        if (w->currWeather == WEATHER_FOG_HORIZONTAL)
            Weather_SetTargetBlendCoeffs(12, 8, 3);
        else
            Weather_SetTargetBlendCoeffs(4, 16, 0);
        w->initStep++;
        break;
    case 1:
        if (Weather_UpdateBlend())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    }
}

// Keeps scrolling during the fade, so the fog does not freeze before it goes. finishStep must be 0
// at the first call, as the functions here only advance it.
bool8 FogHorizontal_Finish(void)
{
    UpdateFogHorizontalScroll();
    switch (w->finishStep)
    {
    case 0:
        Weather_SetTargetBlendCoeffs(0, 16, 3);
        w->finishStep++;
        return TRUE;
    case 1:
        if (Weather_UpdateBlend())
            w->finishStep++;
        return TRUE;
    case 2:
        // Destroying waits for the blend to reach its target, so the tiles do not vanish in the
        // middle of the fade. This step still returns TRUE; the next call returns FALSE.
        DestroyFogHorizontalSprites();
        w->finishStep++;
        return TRUE;
    }
    return FALSE;
}

void CreateFogHorizontalSprites(void)
{
    if (w->fogHSpritesCreated)
        return;
    LoadWeatherSheet(&sFogHorizontalSpriteSheet);
    for (int i = 0; i < NUM_LAYER_SPRITES; i++)
    {
        Sprite *sprite = NewWeatherSprite(&sFogHorizontalSpriteTemplate, 0, 0, 255);
        w->sprites.s2.fogHSprites[i] = sprite;
        // A tile without a sprite slot stays null in the array and the rest are still made.
        // DestroyLayerSprites skips such gaps.
        if (sprite == nullptr)
            continue;
        // The column is kept for FogHorizontalSpriteCallback, which computes x anew from it.
        sprite->data[0] = (s16)(i % WEATHER_LAYER_COLUMNS);
        // Tiles are 64 pixels apart and placed by their centres: column 1 of row 0 gets x 96 and y
        // 32.
        sprite->x = (s16)((i % WEATHER_LAYER_COLUMNS) * 64 + 32);
        sprite->y = (s16)((i / WEATHER_LAYER_COLUMNS) * 64 + 32);
    }
    // Set even when some sprites failed, so missing tiles are not tried again until the layer has
    // been destroyed.
    w->fogHSpritesCreated = TRUE;
}

// Clears each slot after destroying its sprite, so no stale pointer is left to a sprite slot that
// may be used again.
static void DestroyLayerSprites(Sprite **sprites)
{
    for (int i = 0; i < NUM_LAYER_SPRITES; i++)
    {
        if (sprites[i] != nullptr)
            DestroySprite(sprites[i]);
        sprites[i] = nullptr;
    }
}

void DestroyFogHorizontalSprites(void)
{
    if (!w->fogHSpritesCreated)
        return;
    DestroyLayerSprites(w->sprites.s2.fogHSprites);
    // The tiles are freed after the sprites that draw from them are gone.
    FreeSpriteTilesByTag(GFXTAG_FOG_H);
    w->fogHSpritesCreated = FALSE;
}

void FogHorizontalSpriteCallback(Sprite *sprite)
{
    // The cast wraps the camera offset to 0 to 255, so -8 becomes 248.
    sprite->y2 = (u8)gSpriteCoordOffsetY;
    sprite->x = WeatherLayerSpriteX(w->fogHScrollPosX, (u16)sprite->data[0]);
}

// --- Volcanic ash ---

void Ash_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
    if (!w->ashSpritesCreated)
    {
        Weather_SetBlendCoeffs(0, 16);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x3F40);
    }
}

void Ash_InitAll(void)
{
    Ash_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Ash_Main();
}

// Takes one step more than the horizontal fog, because the sheet is loaded in a call of its own.
void Ash_Main(void)
{
    w->ashBaseSpritesX = (u16)(gSpriteCoordOffsetX & 0x1FF);
    // Brings the masked offset, 0 to 511, below 240 in at most two rounds: 500 becomes 260, then
    // 20.
    while (w->ashBaseSpritesX >= 240)
        w->ashBaseSpritesX -= 240;
    switch (w->initStep)
    {
    case 0:
        // CreateAshSprites does not load the sheet itself, unlike the other layer builders, so
        // this step has to come before it.
        LoadWeatherSheet(&sAshSpriteSheet);
        w->initStep++;
        break;
    case 1:
        if (!w->ashSpritesCreated)
            CreateAshSprites();
        Weather_SetTargetBlendCoeffs(16, 0, 1);
        w->initStep++;
        break;
    case 2:
        if (Weather_UpdateBlend())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    // The blend is still updated after loading, so a target set later is also followed.
    default:
        Weather_UpdateBlend();
        break;
    }
}

// Unlike the fogs, the sprites go in the same call that ends the fade. One more call clears the
// blend register and returns FALSE.
bool8 Ash_Finish(void)
{
    switch (w->finishStep)
    {
    case 0:
        Weather_SetTargetBlendCoeffs(0, 16, 1);
        w->finishStep++;
        return TRUE;
    case 1:
        if (Weather_UpdateBlend())
        {
            DestroyAshSprites();
            w->finishStep++;
        }
        return TRUE;
    case 2:
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        w->finishStep++;
        return FALSE;
    }
    return FALSE;
}

void CreateAshSprites(void)
{
    if (w->ashSpritesCreated)
        return;
    for (int i = 0; i < NUM_LAYER_SPRITES; i++)
    {
        Sprite *sprite = NewWeatherSprite(&sAshSpriteTemplate, 0, 0, 78);
        w->sprites.s2.ashSprites[i] = sprite;
        if (sprite == nullptr)
            continue;
        // data[1] counts calls between falls, data[2] is the column and data[0] the height without
        // the camera, starting at the row's centre: row 2 starts at 160.
        sprite->data[1] = 0;
        sprite->data[2] = (s16)(i % WEATHER_LAYER_COLUMNS);
        sprite->data[3] = (s16)(i / WEATHER_LAYER_COLUMNS);
        sprite->data[0] = (s16)((i / WEATHER_LAYER_COLUMNS) * 64 + 32);
    }
    w->ashSpritesCreated = TRUE;
}

void DestroyAshSprites(void)
{
    if (!w->ashSpritesCreated)
        return;
    DestroyLayerSprites(w->sprites.s2.ashSprites);
    FreeSpriteTilesByTag(GFXTAG_ASH);
    w->ashSpritesCreated = FALSE;
}

// The ash falls one pixel every sixth call. The fall is counted per sprite, while x comes from the
// base that Ash_Main computes.
void UpdateAshSprite(Sprite *sprite)
{
    if (++sprite->data[1] > 5)
    {
        sprite->data[1] = 0;
        sprite->data[0]++;
    }
    sprite->y = (s16)(gSpriteCoordOffsetY + sprite->data[0]);
    sprite->x = WeatherLayerSpriteX(w->ashBaseSpritesX, (u16)sprite->data[2]);
}

// --- Diagonal fog ---

void UpdateFogDiagonalMovement(void)
{
    // X drifts one pixel every three calls and Y one every five, so 15 calls move the fog 5 pixels
    // across and 3 down.
    if (++w->fogDScrollXCounter > 2)
    {
        w->fogDScrollXCounter = 0;
        w->fogDXOffset++;
    }
    if (++w->fogDScrollYCounter > 4)
    {
        w->fogDScrollYCounter = 0;
        w->fogDYOffset++;
    }
    w->fogDPosY = (u16)(gSpriteCoordOffsetY + w->fogDYOffset);
    // Only X is wrapped to 256 here. Y is passed on in full and becomes the sprites' y2.
    w->fogDBaseSpritesX = (u16)((gSpriteCoordOffsetX - w->fogDXOffset) & 0xFF);
}

// Drift and counters survive a restart while the sprites exist, which keeps the layer where it is.
void FogDiagonal_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
    if (!w->fogDSpritesCreated)
    {
        w->fogDBaseSpritesX = 0;
        w->fogDPosY = 0;
        w->fogDScrollXCounter = 0;
        w->fogDScrollYCounter = 0;
        w->fogDXOffset = 0;
        w->fogDYOffset = 0;
        Weather_SetBlendCoeffs(0, 16);
    }
}

void FogDiagonal_InitAll(void)
{
    FogDiagonal_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        FogDiagonal_Main();
}

// Creating the sprites and setting the fade target take separate calls. Movement runs first, so
// the shared position is up to date before the sprites are made.
void FogDiagonal_Main(void)
{
    UpdateFogDiagonalMovement();
    switch (w->initStep)
    {
    case 0:
        CreateFogDiagonalSprites();
        w->initStep++;
        break;
    case 1:
        Weather_SetTargetBlendCoeffs(12, 8, 8);
        w->initStep++;
        break;
    case 2:
        if (Weather_UpdateBlend())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    }
}

// Returns TRUE through the fade and the destroying call, then FALSE.
bool8 FogDiagonal_Finish(void)
{
    UpdateFogDiagonalMovement();
    switch (w->finishStep)
    {
    case 0:
        Weather_SetTargetBlendCoeffs(0, 16, 1);
        w->finishStep++;
        return TRUE;
    case 1:
        if (Weather_UpdateBlend())
            w->finishStep++;
        return TRUE;
    case 2:
        DestroyFogDiagonalSprites();
        w->finishStep++;
        return TRUE;
    }
    return FALSE;
}

void CreateFogDiagonalSprites(void)
{
    if (w->fogDSpritesCreated)
        return;
    LoadWeatherSheet(&sFogDiagonalSpriteSheet);
    for (int i = 0; i < NUM_LAYER_SPRITES; i++)
    {
        // The row is fixed in y at creation, and the scroll is added through y2, so the callback
        // needs only the column.
        Sprite *sprite =
            NewWeatherSprite(&sFogDiagonalSpriteTemplate, 0, (s16)((i / WEATHER_LAYER_COLUMNS) * 64), 255);
        w->sprites.s2.fogDSprites[i] = sprite;
        if (sprite == nullptr)
            continue;
        sprite->data[0] = (s16)(i % WEATHER_LAYER_COLUMNS);
        sprite->data[1] = (s16)(i / WEATHER_LAYER_COLUMNS);
    }
    w->fogDSpritesCreated = TRUE;
}

void DestroyFogDiagonalSprites(void)
{
    if (!w->fogDSpritesCreated)
        return;
    DestroyLayerSprites(w->sprites.s2.fogDSprites);
    FreeSpriteTilesByTag(GFXTAG_FOG_D);
    w->fogDSpritesCreated = FALSE;
}

void UpdateFogDiagonalSprite(Sprite *sprite)
{
    sprite->y2 = (s16)w->fogDPosY;
    sprite->x = WeatherLayerSpriteX(w->fogDBaseSpritesX, (u16)sprite->data[0]);
}

// --- Sandstorm ---

void UpdateSandstormMovement(void)
{
    // The offsets carry 8 fraction bits. With a sine value of 256, X moves by 1024, which is 4
    // pixels, and Y by 256, which is 1 pixel. The unsigned arithmetic lets the offsets wrap
    // without undefined behaviour.
    const s32 s = WeatherSineAt(w->sandstormWaveIndex);
    w->sandstormXOffset -= (u32)(4 * s);
    w->sandstormYOffset -= (u32)s;
    w->sandstormBaseSpritesX = (u16)(((w->sandstormXOffset >> 8) + (u32)gSpriteCoordOffsetX) & 0xFF);
    w->sandstormPosY = (u16)((w->sandstormYOffset >> 8) + (u32)gSpriteCoordOffsetY);
}

static void AdvanceSandstormWave(void)
{
    // The test sees the value before the increment: five calls raise the counter to 5 and the
    // sixth resets it, so the wave moves on every six calls.
    if (w->sandstormWaveCounter++ > 4)
    {
        w->sandstormWaveCounter = 0;
        w->sandstormWaveIndex++;
    }
}

void Sandstorm_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
    if (!w->sandstormSpritesCreated)
    {
        w->sandstormXOffset = 0;
        w->sandstormYOffset = 0;
        // The wave starts low at 8, so the storm picks up speed at first. The loop in
        // Sandstorm_Main later returns to 32, not to this value.
        w->sandstormWaveIndex = 8;
        w->sandstormWaveCounter = 0;
        Weather_SetBlendCoeffs(0, 16);
    }
}

void Sandstorm_InitAll(void)
{
    Sandstorm_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Sandstorm_Main();
}

void Sandstorm_Main(void)
{
    UpdateSandstormMovement();
    AdvanceSandstormWave();
    // Indexes 32 to 95 lie on both sides of the sine's peak at 64, so the wind swells and eases
    // but keeps its direction. One round is 64 indexes of six calls, 384 calls.
    if (w->sandstormWaveIndex > 95)
        w->sandstormWaveIndex = 32;
    switch (w->initStep)
    {
    case 0:
        CreateSandstormSprites();
        // The swirls use the layer's template and do not load graphics themselves, so the layer,
        // which loads the sheet and palette, must be created first.
        CreateSwirlSandstormSprites();
        w->initStep++;
        break;
    case 1:
        Weather_SetTargetBlendCoeffs(16, 0, 0);
        w->initStep++;
        break;
    case 2:
        if (Weather_UpdateBlend())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    }
}

// The wind keeps blowing while the blend fades, and layer and swirls are destroyed together
// afterwards.
bool8 Sandstorm_Finish(void)
{
    UpdateSandstormMovement();
    AdvanceSandstormWave();
    switch (w->finishStep)
    {
    case 0:
        Weather_SetTargetBlendCoeffs(0, 16, 0);
        w->finishStep++;
        return TRUE;
    case 1:
        if (Weather_UpdateBlend())
            w->finishStep++;
        return TRUE;
    case 2:
        DestroySandstormSprites();
        w->finishStep++;
        return TRUE;
    }
    return FALSE;
}

void CreateSandstormSprites(void)
{
    if (w->sandstormSpritesCreated)
        return;
    LoadWeatherSheet(&sSandstormSpriteSheet);
    LoadCustomWeatherSpritePalette(gSandstormWeatherPalette);
    for (int i = 0; i < NUM_LAYER_SPRITES; i++)
    {
        Sprite *sprite = NewWeatherSprite(&sSandstormSpriteTemplate, 0, (s16)((i / WEATHER_LAYER_COLUMNS) * 64), 1);
        w->sprites.s2.sandstormSprites1[i] = sprite;
        if (sprite == nullptr)
            continue;
        sprite->data[0] = (s16)(i % WEATHER_LAYER_COLUMNS);
        sprite->data[1] = (s16)(i / WEATHER_LAYER_COLUMNS);
    }
    w->sandstormSpritesCreated = TRUE;
}

void CreateSwirlSandstormSprites(void)
{
    if (w->sandstormSwirlSpritesCreated)
        return;
    for (int i = 0; i < NUM_SWIRL_SANDSTORM_SPRITES; i++)
    {
        Sprite *sprite = NewWeatherSprite(&sSandstormSpriteTemplate, (s16)(24 + 48 * i), 208, 1);
        w->sprites.s2.sandstormSprites2[i] = sprite;
        if (sprite == nullptr)
            continue;
        // The template is made for the layer tiles, so shape and size are changed per sprite.
        // CalcCenterToCornerVec below must be given the same values, or the swirl is drawn off its
        // centre.
        sprite->oam.shape = OAM_SQUARE;
        sprite->oam.size = 2;   // 32 x 32
        // The start angle is about a fifth of the 256-step circle further for each swirl, so
        // neighbours are not in the same phase.
        sprite->data[1] = (s16)(51 * i);
        sprite->data[0] = 8;
        sprite->data[2] = 0;
        // data[3] is the entrance delay, data[0] the radius and data[2] the counter that widens
        // it.
        sprite->data[3] = (s16)sSwirlEntranceDelays[i];
        StartSpriteAnim(sprite, 1);
        CalcCenterToCornerVec(sprite, OAM_SQUARE, 2, OAM_AFFINE_OFF);
        sprite->callback = WaitSandSwirlSpriteEntrance;
    }
    w->sandstormSwirlSpritesCreated = TRUE;
}

// The two groups have flags of their own, so either can be removed when the other was never built.
void DestroySandstormSprites(void)
{
    if (w->sandstormSpritesCreated)
    {
        DestroyLayerSprites(w->sprites.s2.sandstormSprites1);
        w->sandstormSpritesCreated = FALSE;
        FreeSpriteTilesByTag(GFXTAG_SANDSTORM);
    }
    if (w->sandstormSwirlSpritesCreated)
    {
        for (int i = 0; i < NUM_SWIRL_SANDSTORM_SPRITES; i++)
        {
            if (w->sprites.s2.sandstormSprites2[i] != nullptr)
                DestroySprite(w->sprites.s2.sandstormSprites2[i]);
            w->sprites.s2.sandstormSprites2[i] = nullptr;
        }
        w->sandstormSwirlSpritesCreated = FALSE;
    }
}

void UpdateSandstormSprite(Sprite *sprite)
{
    sprite->y2 = (s16)w->sandstormPosY;
    sprite->x = WeatherLayerSpriteX(w->sandstormBaseSpritesX, (u16)sprite->data[0]);
}

void WaitSandSwirlSpriteEntrance(Sprite *sprite)
{
    // A delay of 0 switches on the first call and a delay of n on call n + 1. The rising starts
    // with the call after that.
    if (--sprite->data[3] < 0)
        sprite->callback = UpdateSandstormSwirlSprite;
}

void UpdateSandstormSwirlSprite(Sprite *sprite)
{
    // A pass from 208 down to -49 takes 257 calls. The swirl then starts again at the bottom with
    // a tight radius of 4.
    if (--sprite->y < -48)
    {
        sprite->y = 208;
        sprite->data[0] = 4;
    }
    const s32 radius = sprite->data[0];
    // Sine for x and the same angle plus 64, a quarter turn, for y make a circle. The shift
    // removes the sine's 8 fraction bits.
    sprite->x2 = (s16)((WeatherSineAt((u32)sprite->data[1]) * radius) >> 8);
    sprite->y2 = (s16)((WeatherSineAt((u32)sprite->data[1] + 64) * radius) >> 8);
    // Ten steps a call make a full turn in about 26 calls.
    sprite->data[1] = (s16)((sprite->data[1] + 10) & 0xFF);
    // The radius grows by one every nine calls, about 28 pixels in one pass.
    if (++sprite->data[2] > 8)
    {
        sprite->data[2] = 0;
        sprite->data[0]++;
    }
}

// --- Underwater bubbles ---

void Bubbles_InitVars(void)
{
    FogHorizontal_InitVars();
    // The flag here means that the sheet is loaded and the timers are set; the bubbles themselves
    // come one by one from Bubbles_Main.
    if (!w->bubblesSpritesCreated)
    {
        LoadWeatherSheet(&sWeatherBubbleSpriteSheet);
        w->bubblesDelayIndex = 0;
        // Starting at 40 makes the first call create a bubble when the first delay is 40 or less.
        w->bubblesDelayCounter = 40;
        w->bubblesCoordsIndex = 0;
        w->bubblesSpriteCount = 0;
        w->bubblesSpritesCreated = TRUE;
    }
}

void Bubbles_InitAll(void)
{
    Bubbles_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Bubbles_Main();
}

void Bubbles_Main(void)
{
    FogHorizontal_Main();
    // Checked before the table is read, so an index out of range cannot reach sBubbleStartDelays.
    if (w->bubblesDelayIndex >= NUM_BUBBLE_DELAYS)
        w->bubblesDelayIndex = 0;
    // A delay of d gives a bubble every d + 1 calls. Delays and coordinates run through their
    // tables with separate indexes.
    if (++w->bubblesDelayCounter > sBubbleStartDelays[w->bubblesDelayIndex])
    {
        w->bubblesDelayCounter = 0;
        if (++w->bubblesDelayIndex >= NUM_BUBBLE_DELAYS)
            w->bubblesDelayIndex = 0;
        CreateBubbleSprite(w->bubblesCoordsIndex);
        if (++w->bubblesCoordsIndex >= NUM_BUBBLE_COORDS)
            w->bubblesCoordsIndex = 0;
    }
}

bool8 Bubbles_Finish(void)
{
    if (FogHorizontal_Finish())
        return TRUE;
    // The bubbles are not kept in the weather record, so they are found by their template. This
    // runs once the haze has ended, and until then they keep rising.
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].template_ == &sBubbleSpriteTemplate)
            DestroySprite(&gSprites[i]);
    FreeSpriteTilesByTag(GFXTAG_BUBBLE);
    w->bubblesSpritesCreated = FALSE;
    return FALSE;
}

void CreateBubbleSprite(u16 coordsIndex)
{
    if (coordsIndex >= NUM_BUBBLE_COORDS)
        return;
    // The camera offset is taken out of y to pair with coordOffsetEnabled below: a table y of 100
    // with an offset of 20 is stored as 80.
    Sprite *sprite = NewWeatherSprite(&sBubbleSpriteTemplate, sBubbleStartCoords[coordsIndex].x,
                               (s16)(sBubbleStartCoords[coordsIndex].y - gSpriteCoordOffsetY), 0);
    if (sprite == nullptr)
        return;
    sprite->oam.priority = 1;
    sprite->coordOffsetEnabled = TRUE;
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    // Counts bubbles created; UpdateBubbleSprite does not lower it when one ends.
    w->bubblesSpriteCount++;
}

void UpdateBubbleSprite(Sprite *sprite)
{
    sprite->data[0] = (s16)(sprite->data[0] + 2);
    // data[0] goes 2, 4, 6, 8, 10, so the sideways step comes every fifth call. x2 swings from 0
    // to 5 and back, with data[1] as the direction, in 50 calls.
    if (sprite->data[0] > 8)
    {
        sprite->data[0] = 0;
        if (sprite->data[1] == 0)
        {
            if (++sprite->x2 > 4)
                sprite->data[1] = 1;
        }
        else if (--sprite->x2 <= 0)
        {
            sprite->data[1] = 0;
        }
    }
    sprite->y = (s16)(sprite->y - 3);
    // The bubble ends on its 120th call, after rising 360 pixels. Destroying comes last because
    // the sprite must not be touched afterwards.
    if (++sprite->data[2] > 119)
        DestroySprite(sprite);
}
