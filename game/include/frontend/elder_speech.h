// The new-game scene: the controls guide, the mascot's pages and the
// professor's speech, in which the player picks a gender and names
// themselves and the rival; it ends by starting the new game.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define ELDER_TEXT_CAPACITY 256   // a page or speech text (the data gives no size)
#define ELDER_SHORT_TEXT_CAPACITY 32
#define ELDER_NAME_CHOICES 19
#define ELDER_RIVAL_NAME_CHOICES 4
#define ELDER_LZ_WORDS 1024          // a compressed tile set or tilemap
#define ELDER_PIC_TILES_SIZE 0x1800   // 96 tiles of 256 colours (64 bytes each)

#define MALE_PLAYER_PIC 0
#define FEMALE_PLAYER_PIC 1
#define RIVAL_PIC 2
#define ELDER_PIC 3
#define ELDER_PIC_COUNT 4

// Sprite groups of the scene: the mascot (body, ears, eyes) and the three
// pieces of the platform under the picture.
#define SPRITE_TYPE_ZAPPET 0
#define SPRITE_TYPE_PLATFORM 1
#define ZAPPET_BODY_PLATFORM_LEFT 0
#define ZAPPET_EARS_PLATFORM_MIDDLE 1
#define ZAPPET_EYES_PLATFORM_RIGHT 2
#define ELDER_PLATFORM_TAG 0x1000
#define ELDER_ZAPPET_TAG 0x1001     // body; ears and eyes follow; the palette's too
#define ELDER_SPRITE_LZ_WORDS 512   // a compressed sheet or palette
#define ELDER_SPRITE_ANIM_CMDS 16   // commands of one sprite's animation
#define ELDER_SPEECH_CRITTER 29     // the creature the professor shows

#define WIN_INTRO_TEXTBOX 0
#define WIN_INTRO_BOYGIRL 1
#define WIN_INTRO_YESNO 2
#define WIN_INTRO_NAMES 3

struct ElderSpeechResources
{
    void *elderSpeechBackgroundTiles;
    void *trainerPicTilemap;
    void *zappetIntroTilemap;
    u16 hasPlayerBeenNamed;
    u16 currentPage;
    u16 windowIds[4];
    u8 textColor[3];
    u8 textSpeed;
    u8 bg2TilemapBuffer[0x400];
    u8 bg1TilemapBuffer[0x800];
};
extern ElderSpeechResources *sElderSpeechResources;

// --- Game data ---
PC_ASSET_EXTERN(PcAddr, sMaleNameChoices, ELDER_NAME_CHOICES);
PC_ASSET_EXTERN(PcAddr, sFemaleNameChoices, ELDER_NAME_CHOICES);
PC_ASSET_EXTERN(PcAddr, sRivalNameChoices, ELDER_RIVAL_NAME_CHOICES);
PC_ASSET_EXTERN(PcAddr, sControlsGuide_Pages2And3_Strings, 6);
PC_ASSET_EXTERN(PcAddr, sZappetIntro_Strings, 3);
PC_ASSET_EXTERN(u8, gControlsGuide_Text_Intro, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_WelcomeToTheWorld, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_ThisWorld, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_IsInhabitedFarAndWide, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_IStudyCritter, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_TellMeALittleAboutYourself, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_AskPlayerGender, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_YourNameWhatIsIt, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_SoYourNameIsPlayer, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_WhatWasHisName, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_YourRivalsNameWhatWasIt, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_ConfirmRivalName, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_RememberRivalsName, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gElderSpeech_Text_LetsGo, ELDER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Controls, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ABUTTONNext, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ABUTTONNext_BBUTTONBack, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Boy, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Girl, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_NewName, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_EXTERN(BgTemplate, sElderBgTemplates, 3);
PC_ASSET_EXTERN(WindowTemplate, sIntro_WindowTemplates, 5);
PC_ASSET_EXTERN(WindowTemplate, sControlsGuide_WindowTemplates, 3 * 4);   // per page up to three and an end
PC_ASSET_EXTERN(u16, sElderSpeech_Background_Pals, 4 * 16);
PC_ASSET_EXTERN(u32, sElderSpeech_Background_Tiles, ELDER_LZ_WORDS);
PC_ASSET_EXTERN(u16, sElderSpeech_Background_Tilemap, 32 * 32);
PC_ASSET_EXTERN(u32, sControlsGuide_ZappetIntro_Background_Tiles, ELDER_LZ_WORDS);
PC_ASSET_EXTERN(u32, sZappetIntro_Background_Tilemap, ELDER_LZ_WORDS);
PC_ASSET_EXTERN(u16, sControlsGuide_Tilemap_Page2, 5 * 16);
PC_ASSET_EXTERN(u16, sControlsGuide_Tilemap_Page3, 5 * 16);
PC_ASSET_EXTERN(u16, sElderSpeechPicPals, ELDER_PIC_COUNT * 32);
PC_ASSET_EXTERN(u32, sElderSpeechPicTiles, ELDER_PIC_COUNT *ELDER_LZ_WORDS);
PC_ASSET_EXTERN(u8, sTextColor_White, 3);
// The mascot's three sheets and palette, the platform's sheet and palette
// (LZ77), then the sprites' shapes and animations: mascot body, ears, eyes,
// platform left, middle, right.
PC_ASSET_EXTERN(u32, sZappetIntro_SpriteSheets, 3 * ELDER_SPRITE_LZ_WORDS);
PC_ASSET_EXTERN(u32, sZappetIntro_SpritePal, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_EXTERN(u32, sElderSpeech_PlatformSheet, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_EXTERN(u32, sElderSpeech_PlatformPal, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_EXTERN(OamData, sElderSpeech_SpriteOam, 6);
PC_ASSET_EXTERN(AnimCmd, sElderSpeech_SpriteAnimCmds, 6 * ELDER_SPRITE_ANIM_CMDS);
PC_ASSET_EXTERN(u8, sTextColor_DarkGray, 3);

// The mascot's or the platform's three sprites into the task's words 7-9,
// and their removal with their tiles and palette.
void CreateZappetOrPlatformSprites(u8 taskId, u8 spriteGroup);
void DestroyZappetOrPlatformSprites(u8 taskId, u8 spriteGroup);
// The professor's creature, hidden, into the task's word 4.
void CreateSpikeletFSprite(u8 taskId);
// The mascot's ears and eyes: their vertical offset is the body's current
// animation command index (the body's sprite id in data 0).
void SpriteCB_Zappet(Sprite *sprite);

// Starts the new-game scene; it ends by installing CB2_NewGame.
void StartNewGameScene(void);
void CB2_NewGameScene(void);
void CB2_ReturnFromNamingScreen(void);
void Task_NewGameScene(u8 taskId);

// The scene's steps, for tests reading where it is.
void Task_ControlsGuide_HandleInput(u8 taskId);
void Task_ZappetIntro_HandleInput(u8 taskId);
void Task_ElderSpeech_Init(u8 taskId);
void Task_ElderSpeech_WelcomeToTheWorld(u8 taskId);
void Task_ElderSpeech_IsInhabitedFarAndWide(u8 taskId);
void Task_ElderSpeech_IStudyCritter(u8 taskId);
void Task_ElderSpeech_TellMeALittleAboutYourself(u8 taskId);
void Task_ElderSpeech_FadeOutElder(u8 taskId);
void Task_ElderSpeech_ConfirmName(u8 taskId);

void Task_ElderSpeech_HandleGenderInput(u8 taskId);
void Task_ElderSpeech_HandleConfirmNameInput(u8 taskId);
void Task_ElderSpeech_HandleRivalNameInput(u8 taskId);
void Task_ElderSpeech_ShrinkPlayerPic(u8 taskId);

// Writes the player's random preset (hasPlayerBeenNamed 0) or the rival's
// preset of the choice (1): at most 7 characters, the rest of the field 0xFF.
void GetDefaultName(u8 hasPlayerBeenNamed, u8 rivalNameChoice);
