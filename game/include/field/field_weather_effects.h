// The weathers' callbacks: clouds, sun, shade, rain, thunderstorm, downpour,
// snow and drought; fogs, volcanic ash, sandstorm and underwater bubbles;
// their sprites and the drought flash special.
#pragma once
#include "field/field_weather.h"

struct WeatherCoords
{
    s16 x;
    s16 y;
};
static_assert(sizeof(WeatherCoords) == 4);

struct RainDurations
{
    u16 falling;   // frames a drop falls
    u16 splash;    // frames it splashes
};
static_assert(sizeof(RainDurations) == 4);

// Sizes of the sheets (bytes). Chosen capacities: the cloud, fog and ash
// sheets one 64 x 64 frame; the rain sheet three 16 x 32 frames (falling,
// splash, heavy splash); the sandstorm sheet a 64 x 64 frame and a 32 x 32
// swirl; the bubble sheet one 16 x 16 frame; two 8 x 8 snowflake images.
#define WEATHER_CLOUD_SHEET_SIZE 0x800
#define WEATHER_RAIN_SHEET_SIZE 0x300
#define WEATHER_FOG_SHEET_SIZE 0x800
#define WEATHER_ASH_SHEET_SIZE 0x800
#define WEATHER_SANDSTORM_SHEET_SIZE 0xA00
#define WEATHER_BUBBLE_SHEET_SIZE 0x80
#define WEATHER_SNOWFLAKE_IMAGE_SIZE 0x20

#define NUM_SWIRL_DELAYS 5
#define NUM_BUBBLE_DELAYS 8
#define NUM_BUBBLE_COORDS 13

// Game data.
PC_ASSET_EXTERN(WeatherCoords, sCloudSpriteMapCoords, NUM_CLOUD_SPRITES);
PC_ASSET_EXTERN(WeatherCoords, sRainSpriteCoords, NUM_RAIN_SPRITES);
PC_ASSET_EXTERN(WeatherCoords, sRainSpriteMovement, 2);
PC_ASSET_EXTERN(RainDurations, sRainSpriteFallingDurations, 2);
PC_ASSET_EXTERN(u16, sSwirlEntranceDelays, NUM_SWIRL_DELAYS);
PC_ASSET_EXTERN(u8, sBubbleStartDelays, NUM_BUBBLE_DELAYS);
PC_ASSET_EXTERN(WeatherCoords, sBubbleStartCoords, NUM_BUBBLE_COORDS);
PC_ASSET_EXTERN(u16, gCloudsWeatherPalette, 16);
PC_ASSET_EXTERN(u16, gSandstormWeatherPalette, 16);
PC_ASSET_EXTERN(u8, gWeatherCloudTiles, WEATHER_CLOUD_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherRainTiles, WEATHER_RAIN_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherFogHorizontalTiles, WEATHER_FOG_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherFogDiagonalTiles, WEATHER_FOG_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherAshTiles, WEATHER_ASH_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherSandstormTiles, WEATHER_SANDSTORM_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherBubbleTiles, WEATHER_BUBBLE_SHEET_SIZE);
PC_ASSET_EXTERN(u8, gWeatherSnowflakeTiles, 2 * WEATHER_SNOWFLAKE_IMAGE_SIZE);

// Templates, built over the game data.
extern const SpriteTemplate sCloudSpriteTemplate;
extern const SpriteTemplate sRainSpriteTemplate;
extern const SpriteTemplate sSnowflakeSpriteTemplate;
extern const SpriteTemplate sFogHorizontalSpriteTemplate;
extern const SpriteTemplate sAshSpriteTemplate;
extern const SpriteTemplate sFogDiagonalSpriteTemplate;
extern const SpriteTemplate sSandstormSpriteTemplate;
extern const SpriteTemplate sBubbleSpriteTemplate;

// Weather callbacks.
void None_Init(void);
void None_Main(void);
bool8 None_Finish(void);
void Clouds_InitVars(void);
void Clouds_Main(void);
void Clouds_InitAll(void);
bool8 Clouds_Finish(void);
void Sunny_InitVars(void);
void Sunny_Main(void);
void Sunny_InitAll(void);
bool8 Sunny_Finish(void);
void Rain_InitVars(void);
void Rain_Main(void);
void Rain_InitAll(void);
bool8 Rain_Finish(void);
void Snow_InitVars(void);
void Snow_Main(void);
void Snow_InitAll(void);
bool8 Snow_Finish(void);
void Thunderstorm_InitVars(void);
void Thunderstorm_Main(void);
void Thunderstorm_InitAll(void);
bool8 Thunderstorm_Finish(void);
void Downpour_InitVars(void);
void Downpour_InitAll(void);
void FogHorizontal_InitVars(void);
void FogHorizontal_Main(void);
void FogHorizontal_InitAll(void);
bool8 FogHorizontal_Finish(void);
void Ash_InitVars(void);
void Ash_Main(void);
void Ash_InitAll(void);
bool8 Ash_Finish(void);
void Sandstorm_InitVars(void);
void Sandstorm_Main(void);
void Sandstorm_InitAll(void);
bool8 Sandstorm_Finish(void);
void FogDiagonal_InitVars(void);
void FogDiagonal_Main(void);
void FogDiagonal_InitAll(void);
bool8 FogDiagonal_Finish(void);
void Shade_InitVars(void);
void Shade_Main(void);
void Shade_InitAll(void);
bool8 Shade_Finish(void);
void Drought_InitVars(void);
void Drought_Main(void);
void Drought_InitAll(void);
bool8 Drought_Finish(void);
void Bubbles_InitVars(void);
void Bubbles_Main(void);
void Bubbles_InitAll(void);
bool8 Bubbles_Finish(void);

// Sprite callbacks.
void UpdateCloudSprite(Sprite *sprite);
void UpdateRainSprite(Sprite *sprite);
void WaitRainSprite(Sprite *sprite);
void UpdateSnowflakeSprite(Sprite *sprite);
void WaitSnowflakeSprite(Sprite *sprite);
void FogHorizontalSpriteCallback(Sprite *sprite);
void UpdateAshSprite(Sprite *sprite);
void UpdateFogDiagonalSprite(Sprite *sprite);
void UpdateSandstormSprite(Sprite *sprite);
void WaitSandSwirlSpriteEntrance(Sprite *sprite);
void UpdateSandstormSwirlSprite(Sprite *sprite);
void UpdateBubbleSprite(Sprite *sprite);

// Building blocks.
void CreateCloudSprites(void);
void DestroyCloudSprites(void);
bool8 CreateRainSprite(void);
void StartRainSpriteFall(Sprite *sprite);
void InitRainSpriteMovement(Sprite *sprite, u16 frames);
bool8 UpdateVisibleRainSprites(void);
bool8 UpdateVisibleSnowflakeSprites(void);
bool8 CreateSnowflakeSprite(void);
void InitSnowflakeSpriteMovement(Sprite *sprite);
void UpdateThunderSound(void);
void CreateFogHorizontalSprites(void);
void DestroyFogHorizontalSprites(void);
void CreateAshSprites(void);
void DestroyAshSprites(void);
void UpdateFogDiagonalMovement(void);
void CreateFogDiagonalSprites(void);
void DestroyFogDiagonalSprites(void);
void UpdateSandstormMovement(void);
void CreateSandstormSprites(void);
void CreateSwirlSandstormSprites(void);
void DestroySandstormSprites(void);
void CreateBubbleSprite(u16 coordsIndex);
// The x of a layer sprite in a column for a scroll base: the grid rule,
// over the eight columns of the widened layer.
s16 WeatherLayerSpriteX(u16 base, u16 column);

// The drought flash special; the calling script waits until it ends.
void StartDroughtWeatherBlend(void);
void UpdateDroughtBlend(u8 taskId);
