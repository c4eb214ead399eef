// The weathers' callbacks and sprites: clouds, sun, shade, rain with its
// drops, thunderstorm and downpour with their flashes and thunder, snow,
// drought and its flash special. The fogs, ash, sandstorm and bubbles are in
// field_weather_layers.cpp.
#include "field_weather_effects_internal.h"

// Runs the weather effects as small state machines on the shared state w. An InitVars function
// sets targets and resets the step, the matching Main advances one step per call and sets
// weatherGfxLoaded once the effect is built up, and Finish returns TRUE while teardown still needs
// calls. The InitAll functions reach the built-up state at once by running those steps in a
// bounded loop. Sprites created here then move themselves through their callbacks, keeping their
// private state in data[]. The rain weathers share one pool of drops, which passes from one to the
// next without being destroyed.
#define SE_THUNDER 80
#define SE_THUNDER2 81
#define SE_THUNDERSTORM 74
#define SE_DOWNPOUR 76
#define SE_RAIN 78

PC_ASSET_DATA(WeatherCoords, sCloudSpriteMapCoords, NUM_CLOUD_SPRITES);
// Positions the drops are created at. The first UpdateRainSprite call replaces them with positions
// worked out from data[2] and data[3].
PC_ASSET_DATA(WeatherCoords, sRainSpriteCoords, NUM_RAIN_SPRITES);
// Movement per frame in sixteenths of a pixel, indexed by RainRow(): entry 0 for rain and
// thunderstorm, entry 1 for downpour.
PC_ASSET_DATA(WeatherCoords, sRainSpriteMovement, 2);
// Frame counts, indexed by RainRow(). The splash count serves just to spread the drops out in
// InitRainSpriteMovement; a splash on screen lasts until its animation ends.
PC_ASSET_DATA(RainDurations, sRainSpriteFallingDurations, 2);
PC_ASSET_DATA(u16, sSwirlEntranceDelays, NUM_SWIRL_DELAYS);
PC_ASSET_DATA(u8, sBubbleStartDelays, NUM_BUBBLE_DELAYS);
PC_ASSET_DATA(WeatherCoords, sBubbleStartCoords, NUM_BUBBLE_COORDS);
PC_ASSET_DATA(u16, gCloudsWeatherPalette, 16);
PC_ASSET_DATA(u16, gSandstormWeatherPalette, 16);
PC_ASSET_DATA(u8, gWeatherCloudTiles, WEATHER_CLOUD_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherRainTiles, WEATHER_RAIN_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherFogHorizontalTiles, WEATHER_FOG_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherFogDiagonalTiles, WEATHER_FOG_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherAshTiles, WEATHER_ASH_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherSandstormTiles, WEATHER_SANDSTORM_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherBubbleTiles, WEATHER_BUBBLE_SHEET_SIZE);
PC_ASSET_DATA(u8, gWeatherSnowflakeTiles, 2 * WEATHER_SNOWFLAKE_IMAGE_SIZE);

// --- Sheets, attributes, animations and templates ---

static const SpriteSheet sCloudSpriteSheet = {gWeatherCloudTiles, WEATHER_CLOUD_SHEET_SIZE, GFXTAG_CLOUD};
static const SpriteSheet sRainSpriteSheet = {gWeatherRainTiles, WEATHER_RAIN_SHEET_SIZE, GFXTAG_RAIN};

// Layers and clouds: 64 x 64, blended (semi-transparent) over the field.
static const OamData sOamData_Layer = {.y = 0, .affineMode = 0, .objMode = 1, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 3, .tileNum = 0, .priority = 2, .paletteNum = 0, .affineParam = 0};
// Priority 1 puts ash in front of the other layers at 2 and the clouds at 3, as a lower number is
// drawn nearer the viewer.
static const OamData sOamData_Ash = {.y = 0, .affineMode = 0, .objMode = 1, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 3, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
static const OamData sOamData_Cloud = {.y = 0, .affineMode = 0, .objMode = 1, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 3, .tileNum = 0, .priority = 3, .paletteNum = 0, .affineParam = 0};
// Raindrops: 16 x 32.
static const OamData sOamData_Rain = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 2, .x = 0, .matrixNum = 0, .size = 2, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
// Snowflakes: 8 x 8; bubbles: 16 x 16.
static const OamData sOamData_Snowflake = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 0, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
static const OamData sOamData_Bubble = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 1, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};

// Jumps back to its first frame, so animEnded is never set for sprites that use it.
static const AnimCmd sAnim_Still[] = {ANIM_FRAME(0, 16), ANIM_JUMP(0)};
static const AnimSeq sAnims_Still[] = {sAnim_Still};

// Rain: falling (frame 0), splash and heavy splash (frames 1 and 2 of the
// sheet, 8 tiles each), which end.
static const AnimCmd sAnim_RainFall[] = {ANIM_FRAME(0, 16), ANIM_END};
static const AnimCmd sAnim_RainSplash[] = {ANIM_FRAME(8, 3), ANIM_FRAME(16, 2), ANIM_END};
static const AnimCmd sAnim_RainHeavySplash[] = {ANIM_FRAME(8, 3), ANIM_FRAME(16, 3), ANIM_FRAME(8, 2), ANIM_END};
// The order matters: UpdateRainSprite picks the splash as isDownpour + 1, so 1 must be the light
// splash and 2 the heavy one.
static const AnimSeq sAnims_Rain[] = {sAnim_RainFall, sAnim_RainSplash, sAnim_RainHeavySplash};

// Flakes take their tiles from this table instead of a tagged sheet, so snow has no sheet to load
// or free. The frame numbers in the two snowflake animations index it.
static const SpriteFrameImage sSnowflakeImages[] = {
    {gWeatherSnowflakeTiles, WEATHER_SNOWFLAKE_IMAGE_SIZE},
    {gWeatherSnowflakeTiles + WEATHER_SNOWFLAKE_IMAGE_SIZE, WEATHER_SNOWFLAKE_IMAGE_SIZE},
};
static const AnimCmd sAnim_Snowflake0[] = {ANIM_FRAME(0, 16), ANIM_END};
static const AnimCmd sAnim_Snowflake1[] = {ANIM_FRAME(1, 16), ANIM_END};
static const AnimSeq sAnims_Snowflake[] = {sAnim_Snowflake0, sAnim_Snowflake1};

// Sandstorm: the layer (tiles 0-63) and the swirl (tiles 64-79).
static const AnimCmd sAnim_SandstormLayer[] = {ANIM_FRAME(0, 3), ANIM_END};
static const AnimCmd sAnim_SandstormSwirl[] = {ANIM_FRAME(64, 3), ANIM_END};
static const AnimSeq sAnims_Sandstorm[] = {sAnim_SandstormLayer, sAnim_SandstormSwirl};

const SpriteTemplate sCloudSpriteTemplate = {GFXTAG_CLOUD, PALTAG_WEATHER, &sOamData_Cloud, sAnims_Still, nullptr,
                                             gDummySpriteAffineAnimTable, UpdateCloudSprite};
// Drops start out with UpdateRainSprite; once the whole pool exists, CreateRainSprite hands those
// that must wait first to WaitRainSprite.
const SpriteTemplate sRainSpriteTemplate = {GFXTAG_RAIN, PALTAG_WEATHER, &sOamData_Rain, sAnims_Rain, nullptr,
                                            gDummySpriteAffineAnimTable, UpdateRainSprite};
const SpriteTemplate sSnowflakeSpriteTemplate = {SPRITE_TAG_NONE, PALTAG_WEATHER, &sOamData_Snowflake,
                                                 sAnims_Snowflake, sSnowflakeImages, gDummySpriteAffineAnimTable,
                                                 UpdateSnowflakeSprite};
const SpriteTemplate sFogHorizontalSpriteTemplate = {GFXTAG_FOG_H, PALTAG_WEATHER, &sOamData_Layer, sAnims_Still,
                                                     nullptr, gDummySpriteAffineAnimTable,
                                                     FogHorizontalSpriteCallback};
const SpriteTemplate sAshSpriteTemplate = {GFXTAG_ASH, PALTAG_WEATHER, &sOamData_Ash, sAnims_Still, nullptr,
                                           gDummySpriteAffineAnimTable, UpdateAshSprite};
const SpriteTemplate sFogDiagonalSpriteTemplate = {GFXTAG_FOG_D, PALTAG_WEATHER, &sOamData_Layer, sAnims_Still,
                                                   nullptr, gDummySpriteAffineAnimTable, UpdateFogDiagonalSprite};
const SpriteTemplate sSandstormSpriteTemplate = {GFXTAG_SANDSTORM, PALTAG_WEATHER, &sOamData_Layer,
                                                 sAnims_Sandstorm, nullptr, gDummySpriteAffineAnimTable,
                                                 UpdateSandstormSprite};
const SpriteTemplate sBubbleSpriteTemplate = {GFXTAG_BUBBLE, PALTAG_WEATHER, &sOamData_Bubble, sAnims_Still, nullptr,
                                              gDummySpriteAffineAnimTable, UpdateBubbleSprite};

// A weather sheet is loaded once: a change between weathers that share it
// (rain to thunderstorm) keeps the tiles already there.
void LoadWeatherSheet(const SpriteSheet *sheet)
{
    // 0xFF means the tag has no tiles loaded. The destroy functions free tiles by tag, which is
    // what lets a later weather load the sheet again.
    if (IndexOfSpriteTileTag(sheet->tag) == 0xFF)
        LoadSpriteSheet(sheet);
}

// Turns a failed creation into nullptr, so callers must check the result before touching the
// sprite.
Sprite *NewWeatherSprite(const SpriteTemplate *tmpl, s16 x, s16 y, u8 subpriority)
{
    u8 id = CreateSprite(tmpl, x, y, subpriority);
    return id == SPRITE_NONE ? nullptr : &gSprites[id];
}

s16 WeatherSineAt(u32 index)
{
    // The mask wraps the index round the 256 steps of a full turn, so 260 reads entry 4 and
    // callers may let their phase run on.
    return gSineTable[index & 0xFF];
}

s16 WeatherLayerSpriteX(u16 base, u16 column)
{
    // The 32 turns the left edge of a 64 pixel sprite into its centre, and the mask wraps the
    // result to the 512 columns of sprite positions. With base 10, column 7 gives 490 and column 8
    // gives 554, which wraps to 42.
    return (s16)((base + 32 + 64 * column) & 0x1FF);
}

// --- None, sunny, shade ---

void None_Init(void)
{
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 0;
}

void None_Main(void)
{
}

bool8 None_Finish(void)
{
    // FALSE says that nothing is left to tear down, so the next weather need not wait.
    return FALSE;
}

void Sunny_InitVars(void)
{
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
}

void Sunny_InitAll(void)
{
    Sunny_InitVars();
}

void Sunny_Main(void)
{
}

bool8 Sunny_Finish(void)
{
    return FALSE;
}

void Shade_InitVars(void)
{
    w->initStep = 0;
    // The same gamma target as rain and snow use; shade is this palette change alone, with no
    // sprites.
    w->gammaTargetIndex = 3;
    w->gammaStepDelay = 20;
}

void Shade_InitAll(void)
{
    Shade_InitVars();
}

void Shade_Main(void)
{
}

bool8 Shade_Finish(void)
{
    return FALSE;
}

// --- Clouds ---

void Clouds_InitVars(void)
{
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 20;
    w->weatherGfxLoaded = FALSE;
    w->initStep = 0;
    // Blending starts from invisible clouds (0) over a full field (16), but just when there are
    // none yet. If clouds are already on screen, resetting the coefficients would make them blink
    // out.
    if (!w->cloudSpritesCreated)
        Weather_SetBlendCoeffs(0, 16);
}

void Clouds_InitAll(void)
{
    Clouds_InitVars();
    // The step limit keeps this from hanging if the weather never reports itself loaded.
    // Clouds_InitVars must run first, since it clears the flag the loop tests.
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Clouds_Main();
}

void Clouds_Main(void)
{
    switch (w->initStep)
    {
    case 0:
        CreateCloudSprites();
        w->initStep++;
        break;
    case 1:
        // Starts the fade from (0, 16) towards (12, 8); the next step polls it until it is done,
        // and the clouds count as loaded only then.
        Weather_SetTargetBlendCoeffs(12, 8, 1);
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

bool8 Clouds_Finish(void)
{
    switch (w->finishStep)
    {
    case 0:
        Weather_SetTargetBlendCoeffs(0, 16, 1);
        w->finishStep++;
        return TRUE;
    case 1:
        // The sprites may go only after the fade to (0, 16) has finished, or they would vanish
        // abruptly. This step still returns TRUE on the call that destroys them; the following
        // call returns FALSE.
        if (Weather_UpdateBlend())
        {
            DestroyCloudSprites();
            w->finishStep++;
        }
        return TRUE;
    }
    return FALSE;
}

void CreateCloudSprites(void)
{
    if (w->cloudSpritesCreated)
        return;
    LoadWeatherSheet(&sCloudSpriteSheet);
    LoadCustomWeatherSpritePalette(gCloudsWeatherPalette);
    for (int i = 0; i < NUM_CLOUD_SPRITES; i++)
    {
        Sprite *sprite = NewWeatherSprite(&sCloudSpriteTemplate, 0, 0, 255);
        // A failed creation leaves nullptr in the slot, which also overwrites any stale pointer.
        // DestroyCloudSprites skips such slots.
        w->sprites.s1.cloudSprites[i] = sprite;
        if (sprite == nullptr)
            continue;
        SetSpritePosToMapCoords((s16)(sCloudSpriteMapCoords[i].x + 7), (s16)(sCloudSpriteMapCoords[i].y + 7),
                                &sprite->x, &sprite->y);
        // The position comes from map coordinates, so the cloud has to follow the camera offset to
        // stay over its place on the map.
        sprite->coordOffsetEnabled = TRUE;
    }
    w->cloudSpritesCreated = TRUE;
}

void DestroyCloudSprites(void)
{
    if (!w->cloudSpritesCreated)
        return;
    for (int i = 0; i < NUM_CLOUD_SPRITES; i++)
    {
        if (w->sprites.s1.cloudSprites[i] != nullptr)
            DestroySprite(w->sprites.s1.cloudSprites[i]);
        w->sprites.s1.cloudSprites[i] = nullptr;
    }
    // The tiles go after the sprites that show them, and clearing the flag below lets
    // CreateCloudSprites build them anew.
    FreeSpriteTilesByTag(GFXTAG_CLOUD);
    w->cloudSpritesCreated = FALSE;
}

void UpdateCloudSprite(Sprite *sprite)
{
    // Toggles between 0 and 1, so the cloud drifts left one pixel every second call.
    sprite->data[0] = (s16)((sprite->data[0] + 1) & 1);
    if (sprite->data[0] != 0)
        sprite->x--;
}

// --- Rain ---

// Drops land on one of 64 x 20 tiles: the 512 columns of sprite positions
// from WEATHER_WIDE_LEFT, so that a widened field gets rain across its width.
#define RAIN_TILE_COLUMNS (WEATHER_WIDE_WIDTH / 8)
// 20 rows of 8 pixels make 160 lines, the height of the GBA screen.
#define RAIN_TILE_ROWS 20

// Tells whether the next weather uses the same drops, in which case the finish functions leave the
// pool and its tiles in place.
static bool8 IsRainWeather(u8 weather)
{
    return weather == WEATHER_RAIN || weather == WEATHER_RAIN_THUNDERSTORM || weather == WEATHER_DOWNPOUR;
}

// Row of the movement and duration tables. They have two entries, so the result is kept to 0 or 1.
static u8 RainRow(void)
{
    return w->isDownpour ? 1 : 0;
}

void Rain_InitVars(void)
{
    w->initStep = 0;
    w->rainSpriteVisibleCounter = 0;
    w->weatherGfxLoaded = FALSE;
    // The counter must exceed this, so a drop is shown or hidden on every ninth call; reaching 10
    // drops from none takes 90 calls.
    w->rainSpriteVisibleDelay = 8;
    w->isDownpour = 0;
    // The number of visible drops carries over from a previous rain weather and is moved to this
    // target. Coming from a downpour with 24 visible, UpdateVisibleRainSprites hides 14 one by
    // one.
    w->targetRainSpriteCount = 10;
    w->gammaTargetIndex = 3;
    w->gammaStepDelay = 20;
    SetRainStrengthFromSoundEffect(SE_RAIN);
}

void Rain_InitAll(void)
{
    Rain_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Rain_Main();
}

void Rain_Main(void)
{
    switch (w->initStep)
    {
    case 0:
        LoadWeatherSheet(&sRainSpriteSheet);
        w->initStep++;
        break;
    case 1:
        // Creates one drop per call and stays in this step while more are needed, which spreads
        // the cost over frames.
        if (!CreateRainSprite())
            w->initStep++;
        break;
    case 2:
        if (!UpdateVisibleRainSprites())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    }
}

static void DestroyRainSprites(void)
{
    for (int i = 0; i < NUM_RAIN_SPRITES; i++)
    {
        if (w->sprites.s1.rainSprites[i] != nullptr)
            DestroySprite(w->sprites.s1.rainSprites[i]);
        w->sprites.s1.rainSprites[i] = nullptr;
    }
    // Both counts must return to 0 with the slots. Otherwise CreateRainSprite would take the pool
    // for full at the next rain and make no drops.
    w->rainSpriteCount = 0;
    w->curRainSpriteIndex = 0;
    FreeSpriteTilesByTag(GFXTAG_RAIN);
}

bool8 Rain_Finish(void)
{
    switch (w->finishStep)
    {
    case 0:
        if (IsRainWeather(w->nextWeather))
        {
            // A step with no case, so further calls also return FALSE and never reach the
            // teardown. The next weather takes over the drops.
            w->finishStep = 0xFF;
            return FALSE;
        }
        w->targetRainSpriteCount = 0;
        w->finishStep++;
        [[fallthrough]];
    case 1:
        // Drops are hidden one at a time down to the target of 0 before the pool is destroyed, so
        // the rain thins out instead of stopping dead.
        if (UpdateVisibleRainSprites())
            return TRUE;
        DestroyRainSprites();
        w->finishStep++;
        return FALSE;
    }
    return FALSE;
}

// Chooses the next landing tile and places the drop n steps back along its path, so that n moves
// bring it exactly onto that tile. It leaves the callback alone.
void StartRainSpriteFall(Sprite *sprite)
{
    u32 r = (u16)sprite->data[1];
    // data[1] is both the last tile and the seed of the next. From 0 the formula would give 12345
    // >> 16, which is 0 again, and the drop would hit tile 0 for ever. With 361 it gives 16548,
    // and modulo 1280 tile 1188: column 36, row 18.
    if (r == 0)
        r = 361;
    u32 next = 1103515245u * r + 12345u;
    sprite->data[1] = (s16)(((next >> 16) & 0x7FFF) % (RAIN_TILE_COLUMNS * RAIN_TILE_ROWS));
    const s32 tileX = sprite->data[1] % RAIN_TILE_COLUMNS;
    const s32 tileY = sprite->data[1] / RAIN_TILE_COLUMNS;
    const u8 row = RainRow();
    const s32 n = sRainSpriteFallingDurations[row].falling;
    sprite->data[2] = (s16)((tileX * 8 + WEATHER_WIDE_LEFT) * 16 - sRainSpriteMovement[row].x * n);
    sprite->data[3] = (s16)(tileY * 128 - sRainSpriteMovement[row].y * n);
    StartSpriteAnim(sprite, 0);
    sprite->data[4] = 0;
    // A falling drop lives in screen coordinates and ignores the camera; UpdateRainSprite switches
    // this back on when it lands.
    sprite->coordOffsetEnabled = FALSE;
    sprite->data[0] = (s16)n;
}

// Puts a new drop at the point of its cycle it would have reached after the given number of
// frames, so the drops don't fall in step. If falling were 18 and splash 7, 63 frames would be two
// cycles of 25 and 13 moves, while 45 would leave 20, past the fall, and the drop would wait 2
// frames.
void InitRainSpriteMovement(Sprite *sprite, u16 frames)
{
    const u8 row = RainRow();
    const u16 n = sRainSpriteFallingDurations[row].falling;
    const u32 cycle = (u32)n + sRainSpriteFallingDurations[row].splash;
    // Durations that make no cycle spread nothing.
    u16 f = 0;
    if (cycle != 0)
    {
        const u32 repeats = frames / cycle;
        // Whole cycles just move the drop on to later landing tiles; their moves need not be
        // played out.
        for (u32 i = 0; i < repeats; i++)
            StartRainSpriteFall(sprite);
        f = (u16)(frames % cycle);
    }
    if (f < n)
    {
        // f is below n here, so the fall counter set by StartRainSpriteFall stays above 0 and no
        // splash starts during these calls.
        for (u16 i = 0; i < f; i++)
            UpdateRainSprite(sprite);
        sprite->data[6] = 0;
    }
    else
    {
        // Reused as the wait count for WaitRainSprite. When both durations are 0 it is 0, and the
        // drop starts falling at the first wait call.
        sprite->data[0] = (s16)(f - n);
        sprite->invisible = TRUE;
        sprite->data[6] = 1;
    }
}

// Adds one drop and returns TRUE while more are to come. With a full pool, as after a change from
// another rain weather, it returns FALSE at once and keeps the existing drops.
bool8 CreateRainSprite(void)
{
    if (w->rainSpriteCount >= NUM_RAIN_SPRITES)
        return FALSE;
    const u8 i = w->rainSpriteCount;
    u8 id = CreateSpriteAtEnd(&sRainSpriteTemplate, sRainSpriteCoords[i].x, sRainSpriteCoords[i].y, 78);
    Sprite *sprite = id == SPRITE_NONE ? nullptr : &gSprites[id];
    if (sprite != nullptr)
    {
        // Keeps the drop hidden, though it already moves, until UpdateVisibleRainSprites sets this
        // to 1.
        sprite->data[5] = 0;
        // Gives the first drops different seeds (0, 145, 290, 435, 580, 125), so they follow
        // different series of tiles.
        sprite->data[1] = (s16)((i * 145) % 600);
        StartRainSpriteFall(sprite);
        InitRainSpriteMovement(sprite, (u16)(i * 9));
        sprite->invisible = TRUE;
    }
    // A drop that could not be made still takes its slot, as nullptr, so the count reaches its end
    // and the build-up isn't held up.
    w->sprites.s1.rainSprites[i] = sprite;
    if (++w->rainSpriteCount < NUM_RAIN_SPRITES)
        return TRUE;
    for (int j = 0; j < NUM_RAIN_SPRITES; j++)
    {
        Sprite *drop = w->sprites.s1.rainSprites[j];
        if (drop != nullptr)
            drop->callback = drop->data[6] ? WaitRainSprite : UpdateRainSprite;
    }
    return FALSE;
}

void UpdateRainSprite(Sprite *sprite)
{
    // data[4] is 0 while falling and 1 while splashing; data[0] counts the moves left in the fall.
    if (sprite->data[4] == 0)
    {
        const u8 row = RainRow();
        sprite->data[2] = (s16)(sprite->data[2] + sRainSpriteMovement[row].x);
        sprite->data[3] = (s16)(sprite->data[3] + sRainSpriteMovement[row].y);
        sprite->x = (s16)(sprite->data[2] >> 4);
        sprite->y = (s16)(sprite->data[3] >> 4);
        const bool onScreen = sprite->x >= WEATHER_WIDE_LEFT - 8 &&
                              sprite->x <= WEATHER_WIDE_LEFT + WEATHER_WIDE_WIDTH + 8 && sprite->y >= -16 &&
                              sprite->y <= 176;
        sprite->invisible = !(sprite->data[5] && onScreen);
        // A fall of no frames (bad game data) splashes at once.
        if (--sprite->data[0] <= 0)
        {
            StartSpriteAnim(sprite, (u8)(w->isDownpour + 1));
            sprite->data[4] = 1;
            sprite->coordOffsetEnabled = TRUE;
            // The drop passes from screen to map-bound coordinates. Taking off the camera offset
            // that is now added keeps it in the same place at this moment and fixes the splash to
            // the ground while the field scrolls.
            sprite->x = (s16)(sprite->x - gSpriteCoordOffsetX);
            sprite->y = (s16)(sprite->y - gSpriteCoordOffsetY);
        }
    }
    else if (sprite->animEnded)
    {
        // The drop stays hidden until its next update, when it has a position on its new path.
        sprite->invisible = TRUE;
        StartRainSpriteFall(sprite);
    }
}

void WaitRainSprite(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    StartRainSpriteFall(sprite);
    sprite->callback = UpdateRainSprite;
}

bool8 UpdateVisibleRainSprites(void)
{
    // The target bounds curRainSpriteIndex, which indexes the sprite array below, so it must not
    // exceed the pool.
    if (w->targetRainSpriteCount > NUM_RAIN_SPRITES)
        w->targetRainSpriteCount = NUM_RAIN_SPRITES;
    if (w->curRainSpriteIndex == w->targetRainSpriteCount)
        return FALSE;
    if (++w->rainSpriteVisibleCounter > w->rainSpriteVisibleDelay)
    {
        w->rainSpriteVisibleCounter = 0;
        if (w->curRainSpriteIndex < w->targetRainSpriteCount)
        {
            // Visible drops are always the first curRainSpriteIndex slots: showing takes the next
            // slot and hiding the last one. The index moves even for an empty slot, so a missing
            // sprite can't stall the count.
            Sprite *drop = w->sprites.s1.rainSprites[w->curRainSpriteIndex++];
            if (drop != nullptr)
                drop->data[5] = 1;
        }
        else
        {
            Sprite *drop = w->sprites.s1.rainSprites[--w->curRainSpriteIndex];
            if (drop != nullptr)
            {
                drop->data[5] = 0;
                // Hidden right away, since a drop in mid-splash doesn't look at data[5] until it
                // falls again.
                drop->invisible = TRUE;
            }
        }
    }
    return TRUE;
}

// --- Thunderstorm and downpour ---

void Thunderstorm_InitVars(void)
{
    w->initStep = 0;
    w->rainSpriteVisibleCounter = 0;
    w->weatherGfxLoaded = FALSE;
    // One drop on every fifth call, so 16 drops from none take 80 calls.
    w->rainSpriteVisibleDelay = 4;
    w->isDownpour = 0;
    w->targetRainSpriteCount = 16;
    w->gammaTargetIndex = 3;
    w->gammaStepDelay = 20;
    w->thunderTriggered = FALSE;
    SetRainStrengthFromSoundEffect(SE_THUNDERSTORM);
}

void Thunderstorm_InitAll(void)
{
    Thunderstorm_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Thunderstorm_Main();
}

void Downpour_InitVars(void)
{
    w->initStep = 0;
    w->rainSpriteVisibleCounter = 0;
    w->weatherGfxLoaded = FALSE;
    w->rainSpriteVisibleDelay = 4;
    // Set before Thunderstorm_Main runs, because drops read it through RainRow() for their speed
    // and duration as well as for the heavier splash.
    w->isDownpour = 1;
    w->targetRainSpriteCount = 24;
    w->gammaTargetIndex = 3;
    w->gammaStepDelay = 20;
    SetRainStrengthFromSoundEffect(SE_DOWNPOUR);
}

void Downpour_InitAll(void)
{
    Downpour_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Thunderstorm_Main();
}

// Plays a thunder that was armed by a flash, after its delay and once no other sound effect is
// playing. The trigger stays set until then, which keeps later flashes from arming a second one.
void UpdateThunderSound(void)
{
    if (!w->thunderTriggered)
        return;
    if (w->thunderCounter > 0)
    {
        w->thunderCounter--;
        return;
    }
    if (IsSEPlaying())
        return;
    PlaySE((Random() & 1) ? SE_THUNDER : SE_THUNDER2);
    w->thunderTriggered = FALSE;
}

// Shared by thunderstorm and downpour. The first states build up the rain and are stepped with ++,
// so they must stay numbered in that order. After that the machine loops: a long wait, one or two
// short flashes, then possibly a long flash that fades out.
void Thunderstorm_Main(void)
{
    UpdateThunderSound();
    switch (w->initStep)
    {
    case TSTORM_STATE_LOAD_RAIN:
        LoadWeatherSheet(&sRainSpriteSheet);
        w->initStep++;
        break;
    case TSTORM_STATE_CREATE_RAIN:
        if (!CreateRainSprite())
            w->initStep++;
        break;
    case TSTORM_STATE_INIT_RAIN:
        if (!UpdateVisibleRainSprites())
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    case TSTORM_STATE_WAIT_CHANGE:
        // No flash may start while the weather change is still working on the palettes. When it
        // ends, the first flash follows without the long wait.
        if (w->palProcessingState != WEATHER_PAL_STATE_CHANGING_WEATHER)
            w->initStep = TSTORM_STATE_INIT_THUNDER_SHORT_1;
        break;
    case TSTORM_STATE_LOOP_START:
        w->thunderAllowEnd = TRUE;
        // 360 to 719 frames. The delays in this function must not be 0, as the test decrements
        // first and an unsigned 0 would wrap to 65535.
        w->thunderDelay = (u16)(Random() % 360 + 360);
        w->initStep = TSTORM_STATE_LOOP_WAIT;
        [[fallthrough]];
    case TSTORM_STATE_LOOP_WAIT:
        if (--w->thunderDelay == 0)
            w->initStep = TSTORM_STATE_INIT_THUNDER_SHORT_1;
        break;
    case TSTORM_STATE_INIT_THUNDER_SHORT_1:
        w->thunderAllowEnd = TRUE;
        // When set, the short flashes are silent and a long flash with its own thunder follows
        // them.
        w->thunderSkipShort = (bool8)(Random() & 1);
        w->initStep = TSTORM_STATE_INIT_THUNDER_SHORT_2;
        break;
    case TSTORM_STATE_INIT_THUNDER_SHORT_2:
        // One or two short flashes; the value counts down after each.
        w->thunderShortRetries = (u8)((Random() & 1) + 1);
        w->initStep = TSTORM_STATE_TRY_THUNDER_SHORT;
        [[fallthrough]];
    case TSTORM_STATE_TRY_THUNDER_SHORT:
        WeatherShiftGammaIfPalStateIdle(19);
        // The sound belongs to the last short flash, so with two flashes the first is silent. It
        // follows 0 to 19 frames later.
        if (!w->thunderSkipShort && w->thunderShortRetries == 1 && !w->thunderTriggered)
        {
            w->thunderTriggered = TRUE;
            w->thunderCounter = (u16)(Random() % 20);
        }
        // The bright gamma 19 holds for 6 to 8 frames before the next state returns to 3, the
        // normal level of these weathers.
        w->thunderDelay = (u16)(Random() % 3 + 6);
        w->initStep = TSTORM_STATE_TRY_NEW_THUNDER;
        break;
    case TSTORM_STATE_TRY_NEW_THUNDER:
        if (--w->thunderDelay == 0)
        {
            WeatherShiftGammaIfPalStateIdle(3);
            // The flash is over and the gamma is on its way back to normal, so Thunderstorm_Finish
            // may stop here.
            w->thunderAllowEnd = TRUE;
            if (--w->thunderShortRetries != 0)
            {
                w->thunderDelay = (u16)((Random() & 15) + 60);
                w->initStep = TSTORM_STATE_WAIT_THUNDER_SHORT;
            }
            else if (w->thunderSkipShort)
            {
                w->initStep = TSTORM_STATE_INIT_THUNDER_LONG;
            }
            else
            {
                w->initStep = TSTORM_STATE_LOOP_START;
            }
        }
        break;
    case TSTORM_STATE_WAIT_THUNDER_SHORT:
        if (--w->thunderDelay == 0)
            w->initStep = TSTORM_STATE_TRY_THUNDER_SHORT;
        break;
    case TSTORM_STATE_INIT_THUNDER_LONG:
        w->thunderDelay = (u16)((Random() & 15) + 60);
        w->initStep = TSTORM_STATE_WAIT_THUNDER_LONG;
        break;
    case TSTORM_STATE_WAIT_THUNDER_LONG:
        if (--w->thunderDelay == 0)
        {
            if (!w->thunderTriggered)
            {
                w->thunderTriggered = TRUE;
                w->thunderCounter = (u16)(Random() % 100);
            }
            WeatherShiftGammaIfPalStateIdle(19);
            // The long flash stays bright for 30 to 45 frames and then fades from 19 to 3 instead
            // of switching back.
            w->thunderDelay = (u16)((Random() & 15) + 30);
            w->initStep = TSTORM_STATE_FADE_THUNDER_LONG;
        }
        break;
    case TSTORM_STATE_FADE_THUNDER_LONG:
        if (--w->thunderDelay == 0)
        {
            WeatherBeginGammaFade(19, 3, 5);
            w->initStep = TSTORM_STATE_END_THUNDER_LONG;
        }
        break;
    case TSTORM_STATE_END_THUNDER_LONG:
        // Waits for the fade to finish, so that the weather can't end or flash again halfway
        // through it.
        if (w->palProcessingState == WEATHER_PAL_STATE_IDLE)
        {
            w->thunderAllowEnd = TRUE;
            w->initStep = TSTORM_STATE_LOOP_START;
        }
        break;
    }
}

bool8 Thunderstorm_Finish(void)
{
    switch (w->finishStep)
    {
    case 0:
        // Clearing this and then running Thunderstorm_Main until it is set again lets a flash in
        // progress complete. If the storm is in its long wait, the rain goes on until that wait
        // runs out.
        w->thunderAllowEnd = FALSE;
        w->finishStep++;
        [[fallthrough]];
    case 1:
        Thunderstorm_Main();
        if (w->thunderAllowEnd)
        {
            // The drops, their tiles and the visible count stay for the next rain weather to
            // adjust.
            if (IsRainWeather(w->nextWeather))
                return FALSE;
            w->targetRainSpriteCount = 0;
            w->finishStep++;
        }
        return TRUE;
    case 2:
        if (UpdateVisibleRainSprites())
            return TRUE;
        DestroyRainSprites();
        w->thunderTriggered = FALSE;
        w->finishStep++;
        return FALSE;
    }
    return FALSE;
}

// --- Snow ---

// Set when a flake could not be made (no sprite slot): the current build-up
// stops there.
static bool8 sSnowflakeCreateFailed;

void Snow_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 3;
    w->gammaStepDelay = 20;
    // Flakes left over from before are kept; UpdateVisibleSnowflakeSprites adds or removes until
    // the count matches.
    w->targetSnowflakeSpriteCount = 16;
    w->snowflakeVisibleCounter = 0;
}

static void AdvanceSnowflakeTimer(void)
{
    // Stops at the top instead of wrapping, since a return to 0 would make waiting flakes wait
    // anew.
    if (w->snowflakeTimer < 0xFFFF)
        w->snowflakeTimer++;
}

void Snow_InitAll(void)
{
    Snow_InitVars();
    sSnowflakeCreateFailed = FALSE;
    // A failed creation ends just this instant build-up. initStep is then still 0, so Snow_Main
    // goes on trying as the game runs.
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded && !sSnowflakeCreateFailed; i++)
    {
        if (!UpdateVisibleSnowflakeSprites())
        {
            w->initStep = 1;
            w->weatherGfxLoaded = TRUE;
        }
        // Moving the flakes made so far on each pass spreads them down the screen, as if snow had
        // been falling for a while.
        for (u8 j = 0; j < w->snowflakeSpriteCount; j++)
            UpdateSnowflakeSprite(w->sprites.s1.snowflakeSprites[j]);
    }
}

// The waiting flakes share the timer: it advances once a frame while snow
// runs, and each flake it releases starts it over, so they return one at a
// time.
void Snow_Main(void)
{
    AdvanceSnowflakeTimer();
    if (w->initStep == 0 && !UpdateVisibleSnowflakeSprites())
    {
        w->initStep = 1;
        w->weatherGfxLoaded = TRUE;
    }
}

bool8 Snow_Finish(void)
{
    // Flakes still fall and return while the snow thins out, so the timer they wait on has to keep
    // running here too.
    AdvanceSnowflakeTimer();
    switch (w->finishStep)
    {
    case 0:
        w->targetSnowflakeSpriteCount = 0;
        w->snowflakeVisibleCounter = 0;
        w->finishStep++;
        [[fallthrough]];
    case 1:
        if (UpdateVisibleSnowflakeSprites())
            return TRUE;
        w->finishStep++;
        return FALSE;
    }
    return FALSE;
}

bool8 UpdateVisibleSnowflakeSprites(void)
{
    if (w->targetSnowflakeSpriteCount > NUM_SNOWFLAKE_SPRITES)
        w->targetSnowflakeSpriteCount = NUM_SNOWFLAKE_SPRITES;
    if (w->snowflakeSpriteCount == w->targetSnowflakeSpriteCount)
        return FALSE;
    // One flake is made or removed on every 37th call, so 16 flakes take 592 calls either way.
    if (++w->snowflakeVisibleCounter > 36)
    {
        w->snowflakeVisibleCounter = 0;
        if (w->snowflakeSpriteCount < w->targetSnowflakeSpriteCount)
        {
            if (!CreateSnowflakeSprite())
                sSnowflakeCreateFailed = TRUE;
        }
        else
        {
            // Removes the last flake, which keeps the array dense: slots below the count always
            // hold a sprite, because the count grows only after a successful creation.
            w->snowflakeSpriteCount--;
            DestroySprite(w->sprites.s1.snowflakeSprites[w->snowflakeSpriteCount]);
            w->sprites.s1.snowflakeSprites[w->snowflakeSpriteCount] = nullptr;
        }
    }
    return w->snowflakeSpriteCount != w->targetSnowflakeSpriteCount;
}

bool8 CreateSnowflakeSprite(void)
{
    if (w->snowflakeSpriteCount >= NUM_SNOWFLAKE_SPRITES)
        return FALSE;
    Sprite *sprite = NewWeatherSprite(&sSnowflakeSpriteTemplate, 0, 0, 78);
    if (sprite == nullptr)
        return FALSE;
    // Must be set before the call below, which derives the flake's lane from it.
    sprite->data[4] = w->snowflakeSpriteCount;
    InitSnowflakeSpriteMovement(sprite);
    sprite->coordOffsetEnabled = TRUE;
    w->sprites.s1.snowflakeSprites[w->snowflakeSpriteCount++] = sprite;
    return TRUE;
}

// Flakes start in one of 16 lanes of 32 columns across the 512 columns of
// sprite positions, so a widened field gets snow across its width.
void InitSnowflakeSpriteMovement(Sprite *sprite)
{
    // 5 and 16 share no factor, so 16 flakes get 16 different lanes, and neighbours in the array
    // land far apart: 0, 5, 10, 15, 4 and so on.
    const s32 lane = (sprite->data[4] * 5) & 15;
    // The camera offset and the corner vector are taken off because drawing adds them again; the
    // lane is thus a place on the screen, not on the map.
    sprite->x = (s16)(lane * 32 + Random() % 32 + WEATHER_WIDE_LEFT -
                      (gSpriteCoordOffsetX + sprite->centerToCornerVecX));
    sprite->y = (s16)(-3 - (gSpriteCoordOffsetY + sprite->centerToCornerVecY));
    // The fall is tracked in 1/128 pixel. Cut to 16 bits, this keeps y modulo 512, which is enough
    // because the screen test in UpdateSnowflakeSprite looks at y modulo 256.
    sprite->data[0] = (s16)(sprite->y * 128);
    sprite->x2 = 0;
    const u16 r = Random();
    // Speeds of 64, 69, 74 or 79, that is from 0.5 to about 0.62 pixels a frame.
    sprite->data[1] = sprite->data[7] = (s16)((r & 3) * 5 + 64);
    StartSpriteAnim(sprite, (r & 1) ? 0 : 1);
    sprite->data[3] = 0;
    sprite->data[2] = (r & 3) == 0 ? 2 : 1;
    // Lifetime of 210 to 241 frames. With r = 4 the speed is 64 and the life 214, so the flake
    // falls 107 pixels and vanishes before the bottom of the screen.
    sprite->data[6] = (s16)((r & 31) + 210);
    sprite->data[5] = 0;
}

void UpdateSnowflakeSprite(Sprite *sprite)
{
    // Snow_InitAll calls this directly on array entries, not just through the sprite's callback.
    if (sprite == nullptr)
        return;
    sprite->data[0] = (s16)(sprite->data[0] + sprite->data[1]);
    sprite->y = (s16)(sprite->data[0] >> 7);
    sprite->data[3] = (s16)((sprite->data[3] + sprite->data[2]) & 0xFF);
    // The sway goes into x2, an offset added when drawing, so it never builds up in x.
    sprite->x2 = (s16)(WeatherSineAt((u32)sprite->data[3]) / 64);

    // Sprite positions form a ring of 512 columns; the flake's x is kept
    // inside the ring's span, where the field is drawn.
    const s32 cornerX = gSpriteCoordOffsetX + sprite->centerToCornerVecX;
    // The mask gives 0 to 511, and the part beyond the right edge of the span moves to its left.
    // If the span began at -136, a value of 400 would be past 376 and become -112.
    s32 sx = (sprite->x + cornerX) & 0x1FF;
    if (sx >= WEATHER_WIDE_LEFT + WEATHER_WIDE_WIDTH)
        sx -= WEATHER_WIDE_WIDTH;
    sprite->x = (s16)(sx - cornerX);

    const s32 cornerY = gSpriteCoordOffsetY + sprite->centerToCornerVecY;
    const s32 sy = (sprite->y + cornerY) & 0xFF;
    // The flake has just left the 160 visible lines at the bottom. It returns at 250, which wraps
    // to 6 lines above the top and lies just outside the band tested below, so it isn't caught
    // there next.
    if (sy >= 164 && sy <= 170)
    {
        sprite->y = (s16)(250 - cornerY);
        sprite->data[0] = (s16)(sprite->y * 128);
        sprite->data[5] = 0;
        sprite->data[6] = 220;
    }
    else if (sy >= 243 && sy <= 249)
    {
        // The flake has gone out over the top, as when the camera scrolls. It is hidden, and
        // WaitSnowflakeSprite gives it a new height when it lets it go.
        sprite->y = 163;
        sprite->data[0] = 163 * 128;
        sprite->data[5] = 0;
        sprite->data[6] = 220;
        sprite->invisible = TRUE;
        sprite->callback = WaitSnowflakeSprite;
    }

    // The flake's life is over: it gets a new column, speed and sway, and waits hidden for its
    // turn to fall.
    if (++sprite->data[5] == sprite->data[6])
    {
        InitSnowflakeSpriteMovement(sprite);
        sprite->y = 250;
        sprite->invisible = TRUE;
        sprite->callback = WaitSnowflakeSprite;
    }
}

void WaitSnowflakeSprite(Sprite *sprite)
{
    // The timer is shared and goes back to 0 at each release, so flakes return at least 19 frames
    // apart.
    if (w->snowflakeTimer <= 18)
        return;
    sprite->callback = UpdateSnowflakeSprite;
    sprite->invisible = FALSE;
    sprite->y = (s16)(250 - (gSpriteCoordOffsetY + sprite->centerToCornerVecY));
    sprite->data[0] = (s16)(sprite->y * 128);
    w->snowflakeTimer = 0;
}

// --- Drought ---

void Drought_InitVars(void)
{
    w->initStep = 0;
    w->weatherGfxLoaded = FALSE;
    w->gammaTargetIndex = 0;
    w->gammaStepDelay = 0;
}

void Drought_InitAll(void)
{
    Drought_InitVars();
    for (int i = 0; i < INIT_ALL_MAX_STEPS && !w->weatherGfxLoaded; i++)
        Drought_Main();
}

void Drought_Main(void)
{
    switch (w->initStep)
    {
    case 0:
        // Palette loading has to wait until the weather change has finished with the palettes.
        if (w->palProcessingState != WEATHER_PAL_STATE_CHANGING_WEATHER)
            w->initStep++;
        break;
    case 1:
        ResetDroughtWeatherPaletteLoading();
        w->initStep++;
        break;
    case 2:
        // Stays in this step while the loader reports that more palettes remain.
        if (!LoadDroughtWeatherPalettes())
            w->initStep++;
        break;
    case 3:
        DroughtStateInit();
        w->initStep++;
        break;
    case 4:
        DroughtStateRun();
        // Drought counts as loaded once the brightness reaches stage 6; the default case keeps the
        // brightness running afterwards.
        if (w->droughtBrightnessStage == 6)
        {
            w->weatherGfxLoaded = TRUE;
            w->initStep++;
        }
        break;
    default:
        DroughtStateRun();
        break;
    }
}

bool8 Drought_Finish(void)
{
    return FALSE;
}

void StartDroughtWeatherBlend(void)
{
    CreateTask(UpdateDroughtBlend, 80);
}

// Brightens the screen quickly and lets it fade back slowly. data[0] is the state, data[1] the
// brightness, data[2] a frame counter and data[3] the saved window register.
void UpdateDroughtBlend(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[1] = 0;
        data[2] = 0;
        data[3] = (s16)GetGpuReg(REG_OFFSET_WININ);
        // Enables all layers and colour effects inside both windows, as the brightening would
        // otherwise be missing wherever a window shuts effects off.
        SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
        // Selects brightness increase for BG1 to BG3 and the sprites; BG0 is left as it is.
        SetGpuReg(REG_OFFSET_BLDCNT, 0x9E);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        data[0]++;
        [[fallthrough]];
    case 1:
        data[1] = (s16)(data[1] + 3);
        // The steps run 3, 6, 9, 12, 15 and then 18, which is cut to 16, the full strength of the
        // register.
        if (data[1] > 16)
            data[1] = 16;
        SetGpuReg(REG_OFFSET_BLDY, (u16)data[1]);
        if (data[1] >= 16)
            data[0]++;
        break;
    case 2:
        // Loses one level every ten frames, so the way down from 16 takes 160 frames against 6 for
        // the way up.
        if (++data[2] > 9)
        {
            data[2] = 0;
            data[1]--;
            SetGpuReg(REG_OFFSET_BLDY, (u16)data[1]);
            if (data[1] <= 0)
                data[0]++;
        }
        break;
    case 3:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        SetGpuReg(REG_OFFSET_WININ, (u16)data[3]);
        data[0]++;
        break;
    case 4:
        // Scripts resume one frame after the registers are back, so they don't run on with the
        // blend still in place.
        ScriptContext_Enable();
        DestroyTask(taskId);
        break;
    }
}
