// The new-game scene: set-up, the controls guide pages, the mascot pages,
// the professor's speech with the gender question, the player's and the
// rival's names (presets or the naming screen), the return from the naming
// screen, the slow picture fades, the exit animation and the hand-over to
// the new game.
#include "frontend/elder_speech.h"

#include <cstring>

#include "constants/characters.h"
#include "frontend/naming_screen.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "overworld/overworld.h"
#include "script/help_system.h"
#include "battle_anim/critterball.h"
#include "critter/critter_gfx.h"
#include "system/decompress.h"
#include "system/fixed_point.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(PcAddr, sMaleNameChoices, ELDER_NAME_CHOICES);
// The entries of this table and the four below are PcAddr values, not pointers, and must go
// through TextAt before they are read.
PC_ASSET_ADDRS(sMaleNameChoices, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sFemaleNameChoices, ELDER_NAME_CHOICES);
PC_ASSET_ADDRS(sFemaleNameChoices, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sRivalNameChoices, ELDER_RIVAL_NAME_CHOICES);
PC_ASSET_ADDRS(sRivalNameChoices, 0, sizeof(PcAddr));
// Three texts for each of the two later guide pages, found as (page - 1) * 3 + i with page counted
// from 0: page 1 uses entries 0 to 2, page 2 entries 3 to 5.
PC_ASSET_DATA(PcAddr, sControlsGuide_Pages2And3_Strings, 6);
PC_ASSET_ADDRS(sControlsGuide_Pages2And3_Strings, 0, sizeof(PcAddr));
PC_ASSET_DATA(PcAddr, sZappetIntro_Strings, 3);
PC_ASSET_ADDRS(sZappetIntro_Strings, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gControlsGuide_Text_Intro, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_WelcomeToTheWorld, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_ThisWorld, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_IsInhabitedFarAndWide, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_IStudyCritter, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_TellMeALittleAboutYourself, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_AskPlayerGender, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_YourNameWhatIsIt, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_SoYourNameIsPlayer, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_WhatWasHisName, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_YourRivalsNameWhatWasIt, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_ConfirmRivalName, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_RememberRivalsName, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gElderSpeech_Text_LetsGo, ELDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Controls, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ABUTTONNext, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ABUTTONNext_BBUTTONBack, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Boy, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Girl, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_NewName, ELDER_SHORT_TEXT_CAPACITY);
PC_ASSET_DATA(BgTemplate, sElderBgTemplates, 3);
PC_ASSET_DATA(WindowTemplate, sIntro_WindowTemplates, 5);
// Rows of four templates a page, although a page opens at most three windows: page 2 starts at
// entry 8.
PC_ASSET_DATA(WindowTemplate, sControlsGuide_WindowTemplates, 3 * 4);
PC_ASSET_DATA(u16, sElderSpeech_Background_Pals, 4 * 16);
PC_ASSET_DATA(u32, sElderSpeech_Background_Tiles, ELDER_LZ_WORDS);
PC_ASSET_DATA(u16, sElderSpeech_Background_Tilemap, 32 * 32);
PC_ASSET_DATA(u32, sControlsGuide_ZappetIntro_Background_Tiles, ELDER_LZ_WORDS);
PC_ASSET_DATA(u32, sZappetIntro_Background_Tilemap, ELDER_LZ_WORDS);
PC_ASSET_DATA(u16, sControlsGuide_Tilemap_Page2, 5 * 16);
PC_ASSET_DATA(u16, sControlsGuide_Tilemap_Page3, 5 * 16);
PC_ASSET_DATA(u16, sElderSpeechPicPals, ELDER_PIC_COUNT * 32);
PC_ASSET_DATA(u32, sElderSpeechPicTiles, ELDER_PIC_COUNT *ELDER_LZ_WORDS);
PC_ASSET_DATA(u8, sTextColor_White, 3);
PC_ASSET_DATA(u8, sTextColor_DarkGray, 3);
PC_ASSET_DATA(u32, sZappetIntro_SpriteSheets, 3 * ELDER_SPRITE_LZ_WORDS);
PC_ASSET_DATA(u32, sZappetIntro_SpritePal, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_DATA(u32, sElderSpeech_PlatformSheet, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_DATA(u32, sElderSpeech_PlatformPal, ELDER_SPRITE_LZ_WORDS);
PC_ASSET_DATA(OamData, sElderSpeech_SpriteOam, 6);
PC_ASSET_DATA(AnimCmd, sElderSpeech_SpriteAnimCmds, 6 * ELDER_SPRITE_ANIM_CMDS);

// Holds what must outlast a single task: the layer map buffers, the page counter, the text speed
// and who is being named. It is allocated in Task_NewGameScene, survives the naming screen while
// the scene's task does not, and is freed in Task_ElderSpeech_FreeResources.
ElderSpeechResources *sElderSpeechResources;

// Names for words of the scene's task. Unnamed words are in use too: 4 is the creature sprite, 5
// the text cursor, 6 the ball and 7 to 9 the mascot or platform sprites. Word 15 has three names
// for three phases, so a phase must set it before reading it, and the exit animation reuses words
// 0, 1, 2 and 15 for its own counters.
#define tTimer data[0]
#define tTrainerPicPosX data[1]
#define tTrainerPicFadeState data[2]
#define tDelay data[3]
#define tMenuWindowId data[13]
#define tTextboxWindowId data[14]
#define tPageStep data[15]
#define tConfirmed data[15]
#define tBlend data[15]

#define HELP_CONTEXT_NEW_GAME 2
#define MUS_CONTROLS_GUIDE 323
#define MUS_MASCOT_PAGES 324
#define MUS_AFTER_MASCOT 325
#define MUS_SPEECH 292
#define SE_EXIT_SHRINK 39
#define STD_FRAME_PALETTE 14
#define TOP_BAR_PALETTE 13
#define DISPCNT_SCENE 0x1040
#define BLDCNT_PIC_FADE 0x1244
#define RGB_WHITE_COLOR 0x7FFF
#define PRESET_NAME_LENGTH 7

static void Task_ControlsGuide_ChangePage(u8 taskId);
static void Task_ControlsGuide_LoadPage(u8 taskId);
static void Task_ControlsGuide_Clear(u8 taskId);
static void Task_ZappetIntro_LoadPage1(u8 taskId);
static void Task_ZappetIntro_Clear(u8 taskId);
void Task_ElderSpeech_Init(u8 taskId);
void Task_ElderSpeech_WelcomeToTheWorld(u8 taskId);
static void Task_ElderSpeech_ThisWorld(u8 taskId);
static void Task_ElderSpeech_ReleaseSpikeletFFromCritterBall(u8 taskId);
void Task_ElderSpeech_IsInhabitedFarAndWide(u8 taskId);
void Task_ElderSpeech_IStudyCritter(u8 taskId);
static void Task_ElderSpeech_ReturnSpikeletFToCritterBall(u8 taskId);
void Task_ElderSpeech_TellMeALittleAboutYourself(u8 taskId);
void Task_ElderSpeech_FadeOutElder(u8 taskId);
static void Task_ElderSpeech_AskPlayerGender(u8 taskId);
static void Task_ElderSpeech_ShowGenderOptions(u8 taskId);
static void Task_ElderSpeech_ClearGenderWindows(u8 taskId);
static void Task_ElderSpeech_LoadPlayerPic(u8 taskId);
static void Task_ElderSpeech_YourNameWhatIsIt(u8 taskId);
static void Task_ElderSpeech_FadeOutForPlayerNamingScreen(u8 taskId);
static void Task_ElderSpeech_DoNamingScreen(u8 taskId);
void Task_ElderSpeech_ConfirmName(u8 taskId);
static void Task_ElderSpeech_FadeOutPlayerPic(u8 taskId);
static void Task_ElderSpeech_FadeInRivalPic(u8 taskId);
static void Task_ElderSpeech_AskRivalsName(u8 taskId);
static void Task_ElderSpeech_MoveRivalDisplayNameOptions(u8 taskId);
static void Task_ElderSpeech_RepeatNameQuestion(u8 taskId);
static void Task_ElderSpeech_FadeOutRivalPic(u8 taskId);
static void Task_ElderSpeech_ReshowPlayersPic(u8 taskId);
static void Task_ElderSpeech_LetsGo(u8 taskId);
static void Task_ElderSpeech_FadeOutBGM(u8 taskId);
static void Task_ElderSpeech_SetUpExitAnimation(u8 taskId);
static void Task_ElderSpeech_FadePlayerPicToBlack(u8 taskId);
static void Task_ElderSpeech_WaitForFade(u8 taskId);
static void Task_ElderSpeech_FreeResources(u8 taskId);
static void Task_ElderSpeech_FadePlayerPicWhite(u8 taskId);
static void Task_ElderSpeech_DestroyPlatformSprites(u8 taskId);
static void Task_SlowFadeIn(u8 taskId);
static void Task_SlowFadeOut(u8 taskId);

#define KEY_NEW(k) ((gMain.newKeys & (k)) != 0)

// --- Texts ---
// A text of a table entry; a null or out-of-place entry reads as empty.
static const u8 sEmptyText[] = {EOS};

// Gives a readable text and, in room, how many bytes may be read from it. An address without room
// yields the one-byte text above with room 1, so callers need no null test but must stop at room
// as well as at EOS.
static const u8 *TextAt(PcAddr addr, u32 *room)
{
    u32 n = PcPlaceRoom(addr);
    const u8 *p = n ? (const u8 *)PcPtrAt(addr) : nullptr;
    if (p == nullptr)
    {
        *room = 1;
        return sEmptyText;
    }
    *room = n;
    return p;
}

// A table text copied into a bounded buffer, ended.
static const u8 *TableText(PcAddr addr, u8 *buffer, u32 size)
{
    // Copies until EOS, the end of the source's room or size - 1 characters, whichever comes
    // first, and then ends the text. With size 8, a name of ten characters keeps seven and gets
    // its EOS at index 7. The size must be at least 1, since the terminator is written in any
    // case.
    u32 room;
    const u8 *src = TextAt(addr, &room);
    u32 i = 0;
    for (; i + 1 < size && i < room && src[i] != EOS; i++)
        buffer[i] = src[i];
    buffer[i] = EOS;
    return buffer;
}

// One buffer shared by the guide pages and the mascot pages. The next TableText call overwrites
// it, so its users print at speed 0 and do not leave a slow printer reading from it.
static u8 sTableTextBuffer[ELDER_TEXT_CAPACITY];

static void SayText(const u8 *text, u8 speed)
{
    DrawDialogueFrame(0, FALSE);
    // The expanded text lies in gStringVar4 while RunTextPrinters in CB2_NewGameScene types it out
    // over many frames. Nothing may write to that buffer until TextDone reports the end, which is
    // why the speech steps test it before they speak again.
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, text);
    static const u8 sColors[3] = {1, 2, 3};   // background, foreground, shadow
    AddTextPrinterParameterized4(0, FONT_MALE, 0, 1, 0, 0, sColors, speed, gStringVar4);
    CopyWindowToVram(0, 3);
}

static void Say(const u8 *text) { SayText(text, sElderSpeechResources->textSpeed); }

// Looks at the printer of window 0, the dialogue box; texts in menu and guide windows do not
// count.
static bool8 TextDone(void) { return !IsTextPrinterActive(0); }

// --- Pictures ---
static void LoadTrainerPic(u16 picId, u16 tileOffset)
{
    // An id out of range leaves palettes, tiles and map as they were.
    if (picId >= ELDER_PIC_COUNT)
        return;
    // Colour 0x40 is the start of palette 4 and 0x60 the start of palette 6, and 0x40 bytes fill
    // two palettes. The player's picture thus sits in palettes 4 and 5, which the exit animation
    // treats on their own through the mask 0x30 and the colour index 0x40.
    u16 paletteSlot = picId <= FEMALE_PLAYER_PIC ? 0x40 : 0x60;
    LoadPalette(&sElderSpeechPicPals[picId * 32], paletteSlot, 0x40);
    // The tiles of this layer take 64 bytes each, so byte 0x600 is tile 24. The map copy below
    // adds the same 24 + tileOffset / 64 to its entries; the two must change together.
    DecompressIntoBuffer(&sElderSpeechPicTiles[picId * ELDER_LZ_WORDS], (u8 *)gPcVram + 0x600 + tileOffset, ELDER_PIC_TILES_SIZE);
    // BG2 is an affine layer: its map entries, and so the list, are bytes.
    u8 *list = (u8 *)Alloc(96);
    sElderSpeechResources->trainerPicTilemap = list;
    if (list == nullptr)
        return;
    // The picture is 8 tiles wide and 12 high, so the list counts 0 to 95 row by row, and with
    // tileOffset 0 the map ends up holding tiles 24 to 119.
    for (u8 i = 0; i < 96; i++)
        list[i] = i;
    // The whole map is emptied first, so nothing of the previous picture stays around the new one.
    FillBgTilemapBufferRect(2, 0, 0, 0, 32, 32, 0x10);
    CopyRectToBgTilemapBufferRect(2, list, 0, 0, 8, 12, 11, 2, 8, 12, 0x10, (s16)(24 + tileOffset / 64), 0);
    CopyBgTilemapBufferToVram(2);
    // The list is needed just until its entries are in the layer's own map buffer.
    Free(list);
    sElderSpeechResources->trainerPicTilemap = nullptr;
}

static void ClearTrainerPic(void)
{
    // Takes the picture off the map but leaves its tiles and palettes loaded. Callers do this once
    // a fade has brought the picture's weight to 0, so the change is not seen.
    FillBgTilemapBufferRect(2, 0, 11, 1, 8, 12, 0x10);
    CopyBgTilemapBufferToVram(2);
}

static void LoadPlayerPic(void)
{
    // Gender 0 is the first row of the gender menu, stored by Task_ElderSpeech_HandleGenderInput.
    LoadTrainerPic(gSaveBlock2Ptr->playerGender == 0 ? MALE_PLAYER_PIC : FEMALE_PLAYER_PIC, 0);
}

// --- Sprites ---
// Sheet sizes once decompressed (chosen): the mascot's body 64 x 64, its ears
// and eyes 32 x 32 each; the platform's three 32 x 32 pieces in one sheet.
#define ZAPPET_BODY_BYTES 0x800
// At 32 bytes a tile, a 32 x 32 sprite has 16 tiles or 0x200 bytes. The 64 x 64 body has four
// times that, 0x800, and the three platform pieces together 0x600.
#define ZAPPET_PART_BYTES 0x200
#define PLATFORM_SHEET_BYTES 0x600
// Palettes the release and return balls leave alone.
#define RELEASE_FADE_PALETTES (PALETTES_ALL & ~0xE000u)
// 0xE0C0 has bits 6, 7 and 13 to 15 set. Unlike the release, the return also spares palettes 6 and
// 7, where LoadTrainerPic puts a picture that uses slot 0x60.
#define RETURN_FADE_PALETTES (PALETTES_ALL & ~0xE0C0u)

#define ELDER_ANIM(n)                                                                             \
    {                                                                                             \
        AnimSeq(&sElderSpeech_SpriteAnimCmds[(n)*ELDER_SPRITE_ANIM_CMDS], ELDER_SPRITE_ANIM_CMDS) \
    }
static const AnimSeq sElderSpriteAnims[6][1] = {ELDER_ANIM(0), ELDER_ANIM(1), ELDER_ANIM(2),
                                                ELDER_ANIM(3), ELDER_ANIM(4), ELDER_ANIM(5)};

// The tags run on from ELDER_ZAPPET_TAG in the order body, then the two parts. ElderSpriteTemplate
// and DestroyZappetOrPlatformSprites work them out as tag + i, so the order and the gapless
// numbering matter.
static const CompressedSpriteSheet sZappetSheets[3] = {
    {&sZappetIntro_SpriteSheets[0], ZAPPET_BODY_BYTES, ELDER_ZAPPET_TAG},
    {&sZappetIntro_SpriteSheets[ELDER_SPRITE_LZ_WORDS], ZAPPET_PART_BYTES, ELDER_ZAPPET_TAG + 1},
    {&sZappetIntro_SpriteSheets[2 * ELDER_SPRITE_LZ_WORDS], ZAPPET_PART_BYTES, ELDER_ZAPPET_TAG + 2},
};
static const CompressedSpritePalette sZappetPalette = {sZappetIntro_SpritePal, ELDER_ZAPPET_TAG};
static const CompressedSpriteSheet sPlatformSheet = {sElderSpeech_PlatformSheet, PLATFORM_SHEET_BYTES,
                                                     ELDER_PLATFORM_TAG};
static const CompressedSpritePalette sPlatformPalette = {sElderSpeech_PlatformPal, ELDER_PLATFORM_TAG};

// The sprite a task word names, or null.
static Sprite *WordSprite(const Task *t, u8 word)
{
    // A failed CreateSprite leaves MAX_SPRITES in the word, and a destroyed sprite is no longer in
    // use; both come out as null here, so callers can simply skip a sprite that is not there.
    return t->data[word] >= 0 && t->data[word] < MAX_SPRITES && gSprites[t->data[word]].inUse
               ? &gSprites[t->data[word]]
               : nullptr;
}

// The three sprites of a group: sprite i of group g uses shape and
// animation 3 g + i.
static SpriteTemplate ElderSpriteTemplate(u8 spriteGroup, u8 piece)
{
    // The shape and animation tables have six rows, so the group must be 0 or 1 and the piece 0 to
    // 2: group 1, piece 2 gives row 5.
    u8 row = (u8)(spriteGroup * 3 + piece);
    SpriteTemplate t = {};
    // Mascot pieces have a sheet and tag each. The platform pieces share one sheet and one tag,
    // and it is the row's shape and animation that tell them apart.
    t.tileTag = spriteGroup == SPRITE_TYPE_ZAPPET ? (u16)(ELDER_ZAPPET_TAG + piece) : (u16)ELDER_PLATFORM_TAG;
    t.paletteTag = spriteGroup == SPRITE_TYPE_ZAPPET ? (u16)ELDER_ZAPPET_TAG : (u16)ELDER_PLATFORM_TAG;
    t.oam = &sElderSpeech_SpriteOam[row];
    t.anims = sElderSpriteAnims[row];
    // Without an image table the tiles are found by tag, so the sheets must be loaded before a
    // sprite is created from this template.
    t.images = nullptr;
    t.affineAnims = gDummySpriteAffineAnimTable;
    t.callback = SpriteCallbackDummy;
    return t;
}

void SpriteCB_Zappet(Sprite *sprite)
{
    // Keeps a part in step with the body by using the body's animation position as its vertical
    // offset: while the body is at command 2, the part sits 2 pixels lower. The cast makes a
    // negative word large, so it fails the range test together with MAX_SPRITES, and the part then
    // stays where it is.
    u16 body = (u16)sprite->data[0];
    if (body < MAX_SPRITES)
        sprite->y2 = gSprites[body].animCmdIndex;
}

void CreateZappetOrPlatformSprites(u8 taskId, u8 spriteGroup)
{
    Task *t = &gTasks[taskId];
    if (spriteGroup == SPRITE_TYPE_ZAPPET)
    {
        static const struct
        {
            s16 x, y;
            u8 subpriority;
        } place[3] = {{16, 17, 2}, {16, 9, 3}, {24, 13, 1}};
        for (u8 i = 0; i < 3; i++)
            LoadCompressedSpriteSheet(&sZappetSheets[i]);
        LoadCompressedSpritePalette(&sZappetPalette);
        for (u8 i = 0; i < 3; i++)
        {
            SpriteTemplate tmpl = ElderSpriteTemplate(spriteGroup, i);
            u8 id = CreateSprite(&tmpl, place[i].x, place[i].y, place[i].subpriority);
            // Both groups keep their ids in words 7 to 9, so one group must be destroyed before
            // the other is created in the same task. A failed id is stored too, as the mark for no
            // sprite.
            t->data[7 + i] = id;
            if (id == MAX_SPRITES)
                continue;
            gSprites[id].oam.priority = 0;
            if (i != ZAPPET_BODY_PLATFORM_LEFT)
            {
                // Word 7 already holds the body's id, because the body is created first; the parts
                // need it for SpriteCB_Zappet.
                gSprites[id].data[0] = t->data[7];
                gSprites[id].callback = SpriteCB_Zappet;
            }
        }
        return;
    }
    LoadCompressedSpriteSheet(&sPlatformSheet);
    LoadCompressedSpritePalette(&sPlatformPalette);
    for (u8 i = 0; i < 3; i++)
    {
        SpriteTemplate tmpl = ElderSpriteTemplate(spriteGroup, i);
        // The centres are 88, 120 and 152, so three pieces 32 pixels wide join without a gap
        // around the middle of the screen.
        u8 id = CreateSprite(&tmpl, (s16)(88 + 32 * i), 112, 1);
        t->data[7 + i] = id;
        if (id == MAX_SPRITES)
            continue;
        gSprites[id].animPaused = TRUE;
        // Makes the platform follow gSpriteCoordOffsetX. The speech changes that offset along with
        // the scroll of layer 2, so the platform stays under the picture.
        gSprites[id].coordOffsetEnabled = TRUE;
        gSprites[id].oam.priority = 2;
    }
}

void DestroyZappetOrPlatformSprites(u8 taskId, u8 spriteGroup)
{
    Task *t = &gTasks[taskId];
    // The task given here need not be the one that created the sprites: the exit animation passes
    // a helper task with copied ids. Resetting the words to MAX_SPRITES makes a second call find
    // nothing to destroy.
    for (u8 i = 7; i <= 9; i++)
    {
        if (Sprite *sprite = WordSprite(t, i))
            DestroySprite(sprite);
        t->data[i] = MAX_SPRITES;
    }
    if (spriteGroup == SPRITE_TYPE_ZAPPET)
    {
        // Tiles and palette are shared by tag, so they are released after the sprites that use
        // them are gone.
        for (u8 i = 0; i < 3; i++)
            FreeSpriteTilesByTag((u16)(ELDER_ZAPPET_TAG + i));
        FreeSpritePaletteByTag(ELDER_ZAPPET_TAG);
    }
    else
    {
        FreeSpriteTilesByTag(ELDER_PLATFORM_TAG);
        FreeSpritePaletteByTag(ELDER_PLATFORM_TAG);
    }
}

void CreateSpikeletFSprite(u8 taskId)
{
    u8 *buffer = CritterSpritesGfxManager_GetSpritePtr(0);
    if (buffer != nullptr)
        DecompressPicFromTable(&gCritterFrontPicTable[ELDER_SPEECH_CRITTER], buffer, ELDER_SPEECH_CRITTER);
    const StoredSpritePalette *palette = GetCritterSpritePalStructFromOtIdPersonality(ELDER_SPEECH_CRITTER, 0, 0);
    LoadCompressedSpritePalette(palette);
    // The shared template takes the palette's tag, so it has to be set up after the palette is
    // loaded and before CreateSprite copies it.
    SetMultiuseSpriteTemplateToCritter(palette->tag, 0);
    u8 id = CreateSprite(&gMultiuseSpriteTemplate, 96, 96, 1);
    gTasks[taskId].data[4] = id;
    if (id == MAX_SPRITES)
        return;
    gSprites[id].callback = SpriteCallbackDummy;
    // Created well before it is needed and kept hidden; the release step makes it visible.
    gSprites[id].invisible = TRUE;
    gSprites[id].oam.priority = 1;
}


// --- Slow fades ---
static void CreateFadeTask(u8 taskId, u8 delay, TaskFunc func, u8 first, u8 second)
{
    // The flag goes to 0 here and the fade task sets it to 1 at its end. The speech steps wait on
    // this flag, so it must be cleared before the fade task can run.
    gTasks[taskId].tTrainerPicFadeState = 0;
    u8 fade = CreateTask(func, 0);
    if (fade >= NUM_TASKS)
        return;
    // Words of the fade task: 0 is the task to notify, 1 and 2 the blend weights of the picture
    // and of what lies behind it, 3 the pause between steps and 4 the count left of that pause.
    gTasks[fade].data[0] = taskId;
    gTasks[fade].data[1] = first;
    gTasks[fade].data[2] = second;
    gTasks[fade].data[3] = delay;
    gTasks[fade].data[4] = delay;
    // The fade task gets its own copy of the platform ids, since WordSprite reads them from the
    // task it is given.
    for (u8 i = 7; i <= 9; i++)
        gTasks[fade].data[i] = gTasks[taskId].data[i];
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_PIC_FADE);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((second << 8) | first));
    SetGpuReg(REG_OFFSET_BLDY, 0);
}

// The names run against what is seen. This one takes the picture's weight from 16 to 0, so the
// picture disappears; CreateFadeOutTask takes it from 0 to 16 and the picture appears.
static void CreateFadeInTask(u8 taskId, u8 delay) { CreateFadeTask(taskId, delay, Task_SlowFadeIn, 16, 0); }
static void CreateFadeOutTask(u8 taskId, u8 delay) { CreateFadeTask(taskId, delay, Task_SlowFadeOut, 0, 16); }

static void SetPlatformVisibility(Task *fade)
{
    for (u8 i = 7; i <= 9; i++)
        if (Sprite *sprite = WordSprite(fade, i))
            sprite->invisible ^= 1;
}

static void Task_SlowFadeIn(u8 taskId)
{
    Task *t = &gTasks[taskId];
    // The end is noticed one call after the last step, so the final weights have been written
    // before the owner may clear the picture.
    if (t->data[1] == 0)
    {
        gTasks[t->data[0]].tTrainerPicFadeState = 1;
        DestroyTask(taskId);
        return;
    }
    // With a delay of 2, two calls count down and the third takes a step. Sixteen steps of 1
    // therefore take 48 frames, and the next call sets the flag.
    if (t->data[4] != 0)
    {
        t->data[4]--;
        return;
    }
    t->data[4] = t->data[3];
    t->data[1]--;
    t->data[2]++;
    if (t->data[1] == 8)
        SetPlatformVisibility(t);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((t->data[2] << 8) | t->data[1]));
}

static void Task_SlowFadeOut(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (t->data[1] >= 16)
    {
        // At full weight the task still waits for a running palette fade, so the next line of
        // speech cannot start on a screen that is only half lit.
        if (!gPaletteFade.active)
        {
            gTasks[t->data[0]].tTrainerPicFadeState = 1;
            DestroyTask(taskId);
        }
        return;
    }
    if (t->data[4] != 0)
    {
        t->data[4]--;
        return;
    }
    t->data[4] = t->data[3];
    // Steps by 2 and so needs eight steps, half as many as Task_SlowFadeIn. The limits keep both
    // weights within 0 to 16.
    t->data[1] = (s16)(t->data[1] + 2 > 16 ? 16 : t->data[1] + 2);
    t->data[2] = (s16)(t->data[2] - 2 < 0 ? 0 : t->data[2] - 2);
    if (t->data[1] == 8 || t->data[1] == 10)
        SetPlatformVisibility(t);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((t->data[2] << 8) | t->data[1]));
}

// --- Names ---
void GetDefaultName(u8 hasPlayerBeenNamed, u8 rivalNameChoice)
{
    PcAddr addr;
    u8 *dest;
    if (hasPlayerBeenNamed == 0)
    {
        // The player's preset is drawn at random from the table of the chosen gender, and
        // rivalNameChoice is ignored; the gender must have been stored by then.
        u8 i = (u8)(Random() % ELDER_NAME_CHOICES);
        addr = gSaveBlock2Ptr->playerGender == 0 ? sMaleNameChoices[i] : sFemaleNameChoices[i];
        dest = gSaveBlock2Ptr->playerName;
    }
    else
    {
        // A choice beyond the table falls back to the first rival name.
        addr = sRivalNameChoices[rivalNameChoice < ELDER_RIVAL_NAME_CHOICES ? rivalNameChoice : 0];
        dest = gSaveBlock1Ptr->rivalName;
    }
    u32 room;
    const u8 *src = TextAt(addr, &room);
    u8 i = 0;
    for (; i < PRESET_NAME_LENGTH && i < room && src[i] != EOS; i++)
        dest[i] = src[i];
    // Fills the rest of the name with EOS, so a short preset leaves no characters of a longer name
    // behind and a full one is still ended.
    for (; i < PLAYER_NAME_LENGTH + 1; i++)
        dest[i] = EOS;
}

static void PrintNameChoiceOptions(u8 taskId, u8 hasPlayerBeenNamed)
{
    u8 window = (u8)AddWindow(&sIntro_WindowTemplates[WIN_INTRO_NAMES]);
    gTasks[taskId].tMenuWindowId = window;
    DrawStdFrameWithCustomTileAndPalette(window, TRUE, 0x214, STD_FRAME_PALETTE);
    FillWindowPixelBuffer(window, 0x11);
    // Row 0 offers to type a name and rows 1 to 4 are presets, so a menu answer n above 0 stands
    // for preset n - 1. Task_ElderSpeech_HandleRivalNameInput relies on this order.
    AddTextPrinterParameterized(window, FONT_NORMAL, gOtherText_NewName, 8, 1, 0, nullptr);
    const PcAddr *table = hasPlayerBeenNamed ? sRivalNameChoices : gSaveBlock2Ptr->playerGender == 0 ? sMaleNameChoices
                                                                                                     : sFemaleNameChoices;
    // The presets are drawn at y = 17, 33, 49 and 65, matching the row height of 16 and the five
    // rows given to the cursor below.
    for (u8 i = 0; i < 4; i++)
    {
        // A name cut inside a character that takes operands (0xF9, a control
        // code) lets the printer take the terminator as an operand and read
        // on: the tail after the name stays ended, so it stops there.
        u8 name[PLAYER_NAME_LENGTH + 1 + 8];
        memset(name, EOS, sizeof(name));
        AddTextPrinterParameterized(window, FONT_NORMAL, TableText(table[i], name, PLAYER_NAME_LENGTH + 1), 8,
                                    (u8)(16 * (i + 1) + 1), 0, nullptr);
    }
    Menu_InitCursor(window, FONT_NORMAL, 0, 1, 16, 5, 0);
    CopyWindowToVram(window, 3);
}

// --- Set-up ---
static void VBlankCB_NewGameScene(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_NewGameScene(void)
{
    // Tasks go first, so the texts, sprite moves and fades they start are taken up by the calls
    // below in the same frame. The sprite buffer is built after the sprites have been animated,
    // and VBlankCB_NewGameScene copies it out.
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void StartNewGameScene(void)
{
    // Colour 0 is what shows where no layer draws. It is set in both buffers, because fades work
    // from the unfaded one and the transfer sends the faded one.
    gPlttBufferUnfaded[0] = RGB_BLACK;
    gPlttBufferFaded[0] = RGB_BLACK;
    CreateTask(Task_NewGameScene, 0);
    SetMainCallback2(CB2_NewGameScene);
}

static void ClearScreenMemory(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    // Skips the first two bytes, which are colour 0, so the backdrop keeps its colour while the
    // rest is wiped.
    DmaFill16(3, 0, gPcPltt + 2, PC_PLTT_SIZE - 2);
    ResetPaletteFade();
    ScanlineEffect_Stop();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTempTileDataBuffers();
}

static void ZeroWindowAndBlendRegs(void)
{
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WIN1H, 0);
    SetGpuReg(REG_OFFSET_WIN1V, 0);
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
}

static void SetUpLayers(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(1, sElderBgTemplates, 3);
    // The map buffers are part of the record, so it must be allocated before this runs: set-up
    // does that two steps earlier, and CB2_ReturnFromNamingScreen tests for it first.
    SetBgTilemapBuffer(1, sElderSpeechResources->bg1TilemapBuffer);
    SetBgTilemapBuffer(2, sElderSpeechResources->bg2TilemapBuffer);
    ChangeBgX(1, 0, 0);
    ChangeBgY(1, 0, 0);
    ChangeBgX(2, 0, 0);
    ChangeBgY(2, 0, 0);
}

void Task_NewGameScene(u8 taskId)
{
    // gMain.state counts the set-up steps, one a frame, and a step that returns early is repeated.
    // It goes back to 0 at the hand-over because Task_ZappetIntro_HandleInput uses the same
    // counter.
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        ClearScreenMemory();
        SetHelpContext(HELP_CONTEXT_NEW_GAME);
        break;
    case 1:
        sElderSpeechResources = (ElderSpeechResources *)AllocZeroed(sizeof(ElderSpeechResources));
        if (sElderSpeechResources == nullptr)
        {
            // No heap for the scene: straight into the new game.
            DestroyTask(taskId);
            SetMainCallback2(CB2_NewGame);
            return;
        }
        CreateCritterSpritesGfxManager(1, 1);
        break;
    case 2:
        ZeroWindowAndBlendRegs();
        break;
    case 3:
        SetUpLayers();
        gSpriteCoordOffsetX = 0;
        gSpriteCoordOffsetY = 0;
        break;
    case 4:
        // Palettes change over several steps, so their transfer is held back until step 7 has
        // finished the page.
        gPaletteFade.bufferTransferDisabled = TRUE;
        InitStandardTextBoxWindows();
        InitTextBoxGfxAndPrinters();
        LoadPalette(gStandardMenuPalette, 0xD0, 32);
        LoadPalette(sElderSpeech_Background_Pals, 0, sizeof(sElderSpeech_Background_Pals));
        // Two bytes are one colour: the window palette's colour 15 becomes the backdrop for the
        // guide pages. Task_ControlsGuide_Clear sets it back to black.
        LoadPalette(GetTextWindowPalette(2) + 15, 0, 2);
        break;
    case 5:
        sElderSpeechResources->textSpeed = GetTextSpeedSetting();
        gTextFlags.canABSpeedUpPrint = TRUE;
        DecompressAndLoadBgGfxUsingHeap(1, sControlsGuide_ZappetIntro_Background_Tiles, 0, 0, 0);
        break;
    case 6:
        // The tile data is still being copied from its temporary buffer; the step repeats until
        // that buffer is free.
        if (FreeTempTileDataBuffersIfPossible())
            return;
        ClearDialogWindowAndFrame(0, TRUE);
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 32, 32);
        CopyBgTilemapBufferToVram(1);
        break;
    case 7:
        CreateTopBarWindowLoadPalette(0, 30, 0, TOP_BAR_PALETTE, 0x1C4);
        // The top four bits of a map entry pick the palette: 0xD is 13, the same as
        // TOP_BAR_PALETTE, so these rows keep their colours when the page fades leave that palette
        // out.
        FillBgTilemapBufferRect_Palette0(1, 0xD00F, 0, 0, 30, 2);
        FillBgTilemapBufferRect_Palette0(1, 0xD002, 0, 2, 30, 1);
        FillBgTilemapBufferRect_Palette0(1, 0xD00E, 0, 19, 30, 1);
        {
            extern void ControlsGuide_LoadPage1(void);
            ControlsGuide_LoadPage1();
        }
        gPaletteFade.bufferTransferDisabled = FALSE;
        gTasks[taskId].data[5] = CreateTextCursorSprite(0, 230, 149, 0, 0);
        // Darkens the palettes now, so that the fade in the last step starts from a screen that is
        // already black.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        break;
    case 8:
    case 9:
        break;
    default:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_SCENE);
        ShowBg(0);
        ShowBg(1);
        SetVBlankCallback(VBlankCB_NewGameScene);
        PlayBGM(MUS_CONTROLS_GUIDE);
        gTasks[taskId].func = Task_ControlsGuide_HandleInput;
        gMain.state = 0;
        return;
    }
    gMain.state++;
}

// --- Controls guide ---
static u8 sGuideWindows[3];

static u8 GuideWindowCount(u16 page) { return page == 0 ? 1 : 3; }

void ControlsGuide_LoadPage1(void)
{
    TopBarWindowPrintString(gText_Controls, 0, FALSE);
    TopBarWindowPrintString(gText_ABUTTONNext, 0, TRUE);
    sGuideWindows[0] = (u8)AddWindow(&sControlsGuide_WindowTemplates[0]);
    PutWindowTilemap(sGuideWindows[0]);
    FillWindowPixelBuffer(sGuideWindows[0], 0);
    AddTextPrinterParameterized4(sGuideWindows[0], FONT_NORMAL, 2, 0, 1, 1, sTextColor_White, 0, gControlsGuide_Text_Intro);
    CopyWindowToVram(sGuideWindows[0], 3);
    // Overwrites the 5 x 16 area where the later pages put their pictures, so going back from page
    // 1 leaves no picture behind.
    FillBgTilemapBufferRect_Palette0(1, 0x3000, 1, 3, 5, 16);
    CopyBgTilemapBufferToVram(1);
}

static void Task_ControlsGuide_LoadPage(u8 taskId)
{
    u16 page = sElderSpeechResources->currentPage;
    if (page == 0)
    {
        ControlsGuide_LoadPage1();
    }
    else
    {
        TopBarWindowPrintString(gText_ABUTTONNext_BBUTTONBack, 0, TRUE);
        for (u8 i = 0; i < 3; i++)
        {
            sGuideWindows[i] = (u8)AddWindow(&sControlsGuide_WindowTemplates[page * 4 + i]);
            PutWindowTilemap(sGuideWindows[i]);
            FillWindowPixelBuffer(sGuideWindows[i], 0);
            const u8 *text = TableText(sControlsGuide_Pages2And3_Strings[(page - 1) * 3 + i], sTableTextBuffer, sizeof(sTableTextBuffer));
            AddTextPrinterParameterized4(sGuideWindows[i], FONT_NORMAL, 6, 0, 1, 1, sTextColor_White, 0, text);
            CopyWindowToVram(sGuideWindows[i], 3);
        }
        CopyToBgTilemapBufferRect(1, page == 1 ? sControlsGuide_Tilemap_Page2 : sControlsGuide_Tilemap_Page3, 1, 3, 5, 16);
        CopyBgTilemapBufferToVram(1);
    }
    // Leaves out the top bar's palette, so the bar stays lit while the page below it fades. The
    // page fades in from the same colour that Task_ControlsGuide_HandleInput faded it out to.
    BeginNormalPaletteFade(PALETTES_ALL & ~(1u << TOP_BAR_PALETTE), -1, 16, 0, GetTextWindowPalette(2)[15]);
    gTasks[taskId].func = Task_ControlsGuide_HandleInput;
}

void Task_ControlsGuide_HandleInput(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    u16 page = sElderSpeechResources->currentPage;
    if (KEY_NEW(A_BUTTON))
        gTasks[taskId].tPageStep = 1;
    else if (KEY_NEW(B_BUTTON) && page != 0)
        gTasks[taskId].tPageStep = -1;
    else
        return;
    // Going forward from page 2 starts no fade here, because Task_ControlsGuide_ChangePage then
    // fades the whole screen to black instead.
    if (page < 2 || gTasks[taskId].tPageStep < 0)
        BeginNormalPaletteFade(PALETTES_ALL & ~(1u << TOP_BAR_PALETTE), -1, 0, 16, GetTextWindowPalette(2)[15]);
    PlaySE(SE_SELECT);
    gTasks[taskId].func = Task_ControlsGuide_ChangePage;
}

static void RemoveGuideWindows(u16 page)
{
    for (u8 i = 0; i < GuideWindowCount(page); i++)
    {
        FillWindowPixelBuffer(sGuideWindows[i], 0);
        ClearWindowTilemap(sGuideWindows[i]);
        CopyWindowToVram(sGuideWindows[i], 2);
        RemoveWindow(sGuideWindows[i]);
    }
}

static void Task_ControlsGuide_ChangePage(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    u16 old = sElderSpeechResources->currentPage;
    // The step is 1 or -1. B is refused on page 0, so the sum does not drop below 0, while A on
    // page 2 gives 3 and ends the guide.
    sElderSpeechResources->currentPage = (u16)(old + gTasks[taskId].tPageStep);
    if (sElderSpeechResources->currentPage > 2)
    {
        // The old page number is restored because Task_ControlsGuide_Clear uses it to know how
        // many windows to remove.
        sElderSpeechResources->currentPage = old;
        BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
        gTasks[taskId].func = Task_ControlsGuide_Clear;
        return;
    }
    RemoveGuideWindows(old);
    gTasks[taskId].func = Task_ControlsGuide_LoadPage;
}

static void Task_ControlsGuide_Clear(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    RemoveGuideWindows(sElderSpeechResources->currentPage);
    // Starts at row 2, so the two upper rows of the top bar remain; the mascot pages go on using
    // the bar.
    FillBgTilemapBufferRect_Palette0(1, 0, 0, 2, 30, 18);
    CopyBgTilemapBufferToVram(1);
    DestroySprite(&gSprites[gTasks[taskId].data[5]]);
    gPlttBufferUnfaded[0] = RGB_BLACK;
    gPlttBufferFaded[0] = RGB_BLACK;
    gTasks[taskId].tDelay = 32;
    gTasks[taskId].func = Task_ZappetIntro_LoadPage1;
}

// --- Mascot pages ---
static void PrintZappetPage(u8 taskId, u16 page)
{
    u8 window = (u8)gTasks[taskId].tTextboxWindowId;
    FillWindowPixelBuffer(window, 0x11);
    // A page number past the last text shows the first one, so the table is not read beyond its
    // three entries.
    const u8 *text = TableText(sZappetIntro_Strings[page < 3 ? page : 0], sTableTextBuffer, sizeof(sTableTextBuffer));
    AddTextPrinterParameterized4(window, FONT_NORMAL, 3, 5, 1, 0, sTextColor_DarkGray, 0, text);
    CopyWindowToVram(window, 3);
}

static void Task_ZappetIntro_LoadPage1(u8 taskId)
{
    if (gTasks[taskId].tDelay != 0)
    {
        gTasks[taskId].tDelay--;
        return;
    }
    PlayBGM(MUS_MASCOT_PAGES);
    TopBarWindowPrintString(gText_ABUTTONNext, 0, TRUE);
    void *tilemap = Alloc(0x800);
    sElderSpeechResources->zappetIntroTilemap = tilemap;
    // Without memory for the map the pages still run, just without their background. The buffer is
    // freed as soon as the layer has its own copy.
    if (tilemap != nullptr)
    {
        DecompressIntoBuffer(sZappetIntro_Background_Tilemap, tilemap, 0x800);
        CopyToBgTilemapBufferRect(1, tilemap, 0, 2, 30, 19);
        CopyBgTilemapBufferToVram(1);
        Free(tilemap);
        sElderSpeechResources->zappetIntroTilemap = nullptr;
    }
    u8 window = (u8)AddWindow(&sIntro_WindowTemplates[WIN_INTRO_TEXTBOX]);
    gTasks[taskId].tTextboxWindowId = window;
    PutWindowTilemap(window);
    sElderSpeechResources->currentPage = 0;
    // Full weight for the text, and gMain.state back to 0: both are the starting values that
    // Task_ZappetIntro_HandleInput expects.
    gTasks[taskId].tBlend = 16;
    gMain.state = 0;
    PrintZappetPage(taskId, 0);
    gTasks[taskId].data[5] = CreateTextCursorSprite(0, 226, 145, 0, 0);
    CreateZappetOrPlatformSprites(taskId, SPRITE_TYPE_ZAPPET);
    BeginNormalPaletteFade(PALETTES_ALL, 2, 16, 0, RGB_BLACK);
    gTasks[taskId].func = Task_ZappetIntro_HandleInput;
}

void Task_ZappetIntro_HandleInput(u8 taskId)
{
    Task *t = &gTasks[taskId];
    ElderSpeechResources *r = sElderSpeechResources;
    // Step 0 waits for the fade, 1 reads the keys, 2 fades the old text out, 3 fades the new one
    // in, 4 and the default leave the pages. A page change goes 1, 2, 3 and back to 1, so keys
    // pressed during it are not acted on.
    switch (gMain.state)
    {
    case 0:
        if (gPaletteFade.active)
            return;
        SetGpuReg(REG_OFFSET_WIN0H, 240);
        SetGpuReg(REG_OFFSET_WIN0V, (16 << 8) | 160);
        SetGpuReg(REG_OFFSET_WININ, 0x3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x1F);
        SetGpuRegBits(REG_OFFSET_DISPCNT, 0x2000);
        gMain.state = 1;
        break;
    case 1:
        if (KEY_NEW(A_BUTTON))
            r->currentPage++;
        else if (KEY_NEW(B_BUTTON) && r->currentPage != 0)
            r->currentPage--;
        else
            return;
        PlaySE(SE_SELECT);
        // The pages are 0 to 2, so a count of 3 means A was pressed on the last one.
        if (r->currentPage == 3)
        {
            gMain.state = 4;
            return;
        }
        SetGpuReg(REG_OFFSET_BLDCNT, 0x0241);
        SetGpuReg(REG_OFFSET_BLDALPHA, 16);
        gMain.state = 2;
        break;
    case 2:
        t->tBlend -= 2;
        // The two weights add up to 16. With tBlend at 6 the value is 0x0A06: 6 for the text and
        // 10 for what is behind it.
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - t->tBlend) << 8) | t->tBlend));
        // After eight steps of 2 the text has weight 0, so the page is redrawn while it cannot be
        // seen.
        if (t->tBlend < 1)
        {
            PrintZappetPage(taskId, r->currentPage);
            TopBarWindowPrintString(r->currentPage == 0 ? gText_ABUTTONNext : gText_ABUTTONNext_BBUTTONBack, 0, TRUE);
            gMain.state = 3;
        }
        break;
    case 3:
        t->tBlend += 2;
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - t->tBlend) << 8) | t->tBlend));
        if (t->tBlend > 15)
        {
            t->tBlend = 16;
            SetGpuReg(REG_OFFSET_BLDCNT, 0);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0);
            gMain.state = 1;
        }
        break;
    case 4:
        DestroySprite(&gSprites[t->data[5]]);
        PlayBGM(MUS_AFTER_MASCOT);
        // tBlend is no longer a weight from here on but a countdown of 24 frames before the fade
        // to black.
        t->tBlend = 24;
        gMain.state = 5;
        break;
    default:
        if (t->tBlend != 0)
        {
            t->tBlend--;
            return;
        }
        // Counter and page go back to 0 for their later users: the page word becomes the frame
        // counter of the exit animation.
        gMain.state = 0;
        r->currentPage = 0;
        SetGpuReg(REG_OFFSET_WIN0H, 0);
        SetGpuReg(REG_OFFSET_WIN0V, 0);
        SetGpuReg(REG_OFFSET_WININ, 0);
        SetGpuReg(REG_OFFSET_WINOUT, 0);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, 0x2000);
        BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
        t->func = Task_ZappetIntro_Clear;
        break;
    }
}

static void Task_ZappetIntro_Clear(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    DestroyTopBarWindow();
    u8 window = (u8)gTasks[taskId].tTextboxWindowId;
    FillWindowPixelBuffer(window, 0);
    ClearWindowTilemap(window);
    CopyWindowToVram(window, 2);
    RemoveWindow(window);
    FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 32, 32);
    CopyBgTilemapBufferToVram(1);
    // Frees words 7 to 9 for the platform, which Task_ElderSpeech_Init creates in the same words.
    DestroyZappetOrPlatformSprites(taskId, SPRITE_TYPE_ZAPPET);
    gTasks[taskId].tDelay = 80;
    gTasks[taskId].func = Task_ElderSpeech_Init;
}

// --- The speech ---
static bool8 WaitDelay(Task *t)
{
    // A delay of 30 gives FALSE on 30 calls and TRUE from the next one on. Callers put it after ||
    // behind their other conditions, so the count does not start until those are met.
    if (t->tDelay != 0)
    {
        t->tDelay--;
        return FALSE;
    }
    return TRUE;
}

static void LoadSpeechBackground(void)
{
    CopyToBgTilemapBuffer(1, sElderSpeech_Background_Tilemap, 0, 0);
    CopyBgTilemapBufferToVram(1);
}

void Task_ElderSpeech_Init(u8 taskId)
{
    if (!WaitDelay(&gTasks[taskId]))
        return;
    void *tiles = Alloc(0x2000);
    // The tile buffer stays in the record for the rest of the scene and is freed in
    // Task_ElderSpeech_FreeResources, not here.
    sElderSpeechResources->elderSpeechBackgroundTiles = tiles;
    if (tiles != nullptr)
    {
        DecompressIntoBuffer(sElderSpeech_Background_Tiles, tiles, 0x2000);
        LoadBgTiles(1, tiles, 0x2000, 0);
    }
    LoadSpeechBackground();
    CreateSpikeletFSprite(taskId);
    LoadTrainerPic(ELDER_PIC, 0);
    CreateZappetOrPlatformSprites(taskId, SPRITE_TYPE_PLATFORM);
    PlayBGM(MUS_SPEECH);
    BeginNormalPaletteFade(PALETTES_ALL, 5, 16, 0, RGB_BLACK);
    gTasks[taskId].tDelay = 80;
    ShowBg(2);
    gTasks[taskId].func = Task_ElderSpeech_WelcomeToTheWorld;
}

void Task_ElderSpeech_WelcomeToTheWorld(u8 taskId)
{
    if (gPaletteFade.active || !WaitDelay(&gTasks[taskId]))
        return;
    Say(gElderSpeech_Text_WelcomeToTheWorld);
    gTasks[taskId].func = Task_ElderSpeech_ThisWorld;
}

static void Task_ElderSpeech_ThisWorld(u8 taskId)
{
    if (!TextDone())
        return;
    Say(gElderSpeech_Text_ThisWorld);
    gTasks[taskId].tDelay = 30;
    gTasks[taskId].func = Task_ElderSpeech_ReleaseSpikeletFFromCritterBall;
}

static void Task_ElderSpeech_ReleaseSpikeletFFromCritterBall(u8 taskId)
{
    if (!TextDone() || !WaitDelay(&gTasks[taskId]))
        return;
    Sprite *critter = WordSprite(&gTasks[taskId], 4);
    if (critter != nullptr)
    {
        critter->data[0] = 0;
        critter->invisible = FALSE;
        CreateCritterBallSpriteToReleaseCritter((u8)gTasks[taskId].data[4], critter->oam.paletteNum, 100, 66, 0, 0,
                                                32, RELEASE_FADE_PALETTES);
    }
    // The next step counts this word upwards, so it starts from 0 instead of a delay.
    gTasks[taskId].tDelay = 0;
    gTasks[taskId].func = Task_ElderSpeech_IsInhabitedFarAndWide;
}

void Task_ElderSpeech_IsInhabitedFarAndWide(u8 taskId)
{
    Task *t = &gTasks[taskId];
    // Counts the frames since the release. The upper limit keeps the 16-bit word from overflowing
    // if the cry goes on for long.
    if (t->tDelay < 0x4000)
        t->tDelay++;
    // The count passes 32 in a single frame, so the text and the cry start once.
    if (t->tDelay == 32)
    {
        Say(gElderSpeech_Text_IsInhabitedFarAndWide);
        PlayCry_Normal(29, 0);
    }
    if (t->tDelay >= 96 && IsCryFinished())
        t->func = Task_ElderSpeech_IStudyCritter;
}

void Task_ElderSpeech_IStudyCritter(u8 taskId)
{
    if (!TextDone())
        return;
    Say(gElderSpeech_Text_IStudyCritter);
    gTasks[taskId].func = Task_ElderSpeech_ReturnSpikeletFToCritterBall;
}

static void Task_ElderSpeech_ReturnSpikeletFToCritterBall(u8 taskId)
{
    if (!TextDone())
        return;
    ClearDialogWindowAndFrame(0, TRUE);
    Sprite *critter = WordSprite(&gTasks[taskId], 4);
    // Set first, so that without a creature the word means no ball and the next step has nothing
    // to destroy.
    gTasks[taskId].data[6] = MAX_SPRITES;
    if (critter != nullptr)
        gTasks[taskId].data[6] = CreateTradeCritterBallSprite((u8)gTasks[taskId].data[4], critter->oam.paletteNum, 100,
                                                              66, 0, 0, 32, RETURN_FADE_PALETTES);
    // Two waits that follow one another: tTimer runs its 64 frames first, and tDelay is not
    // touched until it has reached 0.
    gTasks[taskId].tDelay = 48;
    gTasks[taskId].tTimer = 64;
    gTasks[taskId].func = Task_ElderSpeech_TellMeALittleAboutYourself;
}

void Task_ElderSpeech_TellMeALittleAboutYourself(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (t->tTimer != 0)
    {
        // The creature rises into the closing ball over the last 23 frames.
        Sprite *critter = WordSprite(t, 4);
        if (t->tTimer <= 23 && critter != nullptr)
            critter->y--;
        t->tTimer--;
        return;
    }
    // True just once, in the first frame after tTimer has run out, because the block below lowers
    // tDelay at once. The starting value here must match the one set in
    // Task_ElderSpeech_ReturnSpikeletFToCritterBall.
    if (t->tDelay == 48)
    {
        Sprite *critter = WordSprite(t, 4);
        Sprite *ball = WordSprite(t, 6);
        if (critter != nullptr)
            DestroySprite(critter);
        if (ball != nullptr)
            DestroySpriteAndFreeResources(ball);
        t->data[4] = MAX_SPRITES;
        t->data[6] = MAX_SPRITES;
    }
    if (t->tDelay != 0)
    {
        t->tDelay--;
        return;
    }
    Say(gElderSpeech_Text_TellMeALittleAboutYourself);
    t->func = Task_ElderSpeech_FadeOutElder;
}

void Task_ElderSpeech_FadeOutElder(u8 taskId)
{
    if (!TextDone())
        return;
    ClearDialogWindowAndFrame(0, TRUE);
    CreateFadeInTask(taskId, 2);
    gTasks[taskId].tDelay = 48;
    gTasks[taskId].func = Task_ElderSpeech_AskPlayerGender;
}

static void Task_ElderSpeech_AskPlayerGender(u8 taskId)
{
    Task *t = &gTasks[taskId];
    // The delay begins after the picture has gone, so the pause is added to the fade and does not
    // run beside it.
    if (!t->tTrainerPicFadeState || !WaitDelay(t))
        return;
    t->tTrainerPicPosX = -60;
    ClearTrainerPic();
    Say(gElderSpeech_Text_AskPlayerGender);
    t->func = Task_ElderSpeech_ShowGenderOptions;
}

static void Task_ElderSpeech_ShowGenderOptions(u8 taskId)
{
    if (!TextDone())
        return;
    u8 window = (u8)AddWindow(&sIntro_WindowTemplates[WIN_INTRO_BOYGIRL]);
    gTasks[taskId].tMenuWindowId = window;
    PutWindowTilemap(window);
    DrawStdFrameWithCustomTileAndPalette(window, TRUE, 0x214, STD_FRAME_PALETTE);
    FillWindowPixelBuffer(window, 0x11);
    sElderSpeechResources->textColor[0] = 1;
    sElderSpeechResources->textColor[1] = 2;
    sElderSpeechResources->textColor[2] = 3;
    AddTextPrinterParameterized3(window, FONT_NORMAL, 8, 1, sElderSpeechResources->textColor, 0, gText_Boy);
    AddTextPrinterParameterized3(window, FONT_NORMAL, 8, 17, sElderSpeechResources->textColor, 0, gText_Girl);
    Menu_InitCursor(window, FONT_NORMAL, 0, 1, (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) + 2), 2, 0);
    CopyWindowToVram(window, 3);
    gTasks[taskId].func = Task_ElderSpeech_HandleGenderInput;
}

void Task_ElderSpeech_HandleGenderInput(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapAround();
    // Row 0 is the boy and row 1 the girl, and the row number itself is saved as the gender. Other
    // answers, such as B, keep the menu open, since the pictures and name tables need a choice.
    if (input == 0 || input == 1)
    {
        gSaveBlock2Ptr->playerGender = (u8)input;
        gTasks[taskId].func = Task_ElderSpeech_ClearGenderWindows;
    }
}

static void RemoveMenuWindow(u8 taskId)
{
    u8 window = (u8)gTasks[taskId].tMenuWindowId;
    ClearStdWindowAndFrameToTransparent(window, TRUE);
    RemoveWindow(window);
}

static void Task_ElderSpeech_ClearGenderWindows(u8 taskId)
{
    RemoveMenuWindow(taskId);
    ClearDialogWindowAndFrame(0, TRUE);
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    CopyBgTilemapBufferToVram(0);
    gTasks[taskId].func = Task_ElderSpeech_LoadPlayerPic;
}

static void Task_ElderSpeech_LoadPlayerPic(u8 taskId)
{
    // The last fade left the picture's weight at 0, so the new picture can be loaded unseen before
    // the next fade brings it up.
    LoadPlayerPic();
    CreateFadeOutTask(taskId, 2);
    gTasks[taskId].tDelay = 32;
    gTasks[taskId].func = Task_ElderSpeech_YourNameWhatIsIt;
}

static void Task_ElderSpeech_YourNameWhatIsIt(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (!t->tTrainerPicFadeState || !WaitDelay(t))
        return;
    t->tTrainerPicPosX = 0;
    Say(gElderSpeech_Text_YourNameWhatIsIt);
    t->func = Task_ElderSpeech_FadeOutForPlayerNamingScreen;
}

static void Task_ElderSpeech_FadeOutForPlayerNamingScreen(u8 taskId)
{
    if (!TextDone())
        return;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    // From here to Task_ElderSpeech_AskRivalsName, 0 means that the name being handled is the
    // player's. The naming, confirming and menu steps are shared and choose by this value.
    sElderSpeechResources->hasPlayerBeenNamed = 0;
    gTasks[taskId].func = Task_ElderSpeech_DoNamingScreen;
}

static void Task_ElderSpeech_DoNamingScreen(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // The name is filled with a preset before the naming screen opens on it: a random one for the
    // player, the first of the list for the rival.
    GetDefaultName((u8)sElderSpeechResources->hasPlayerBeenNamed, 0);
    if (sElderSpeechResources->hasPlayerBeenNamed == 0)
    {
        DoNamingScreen(NAMING_SCREEN_PLAYER, gSaveBlock2Ptr->playerName, gSaveBlock2Ptr->playerGender, 0, 0, CB2_ReturnFromNamingScreen);
    }
    else
    {
        // The rival's name menu is still open, since choosing its first row just starts the fade.
        RemoveMenuWindow(taskId);
        DoNamingScreen(NAMING_SCREEN_RIVAL, gSaveBlock1Ptr->rivalName, 0, 0, 0, CB2_ReturnFromNamingScreen);
    }
    // The sprites and this task go, but the record stays; CB2_ReturnFromNamingScreen builds the
    // screen again from it with a new task.
    DestroyZappetOrPlatformSprites(taskId, SPRITE_TYPE_PLATFORM);
    FreeAllWindowBuffers();
    DestroyTask(taskId);
}

void Task_ElderSpeech_ConfirmName(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (gPaletteFade.active)
        return;
    // 1 means the question has not been put yet. Both ways into this step set it: the return from
    // the naming screen and the choice of a preset. Clearing it lets the later calls wait for the
    // text and 25 frames before the menu opens.
    if (t->tConfirmed == 1)
    {
        Say(sElderSpeechResources->hasPlayerBeenNamed == 0 ? gElderSpeech_Text_SoYourNameIsPlayer : gElderSpeech_Text_ConfirmRivalName);
        t->tConfirmed = 0;
        t->tDelay = 25;
        return;
    }
    if (!TextDone() || !WaitDelay(t))
        return;
    CreateYesNoMenu(&sIntro_WindowTemplates[WIN_INTRO_YESNO], FONT_NORMAL, 0, 2, 0x1, STD_FRAME_PALETTE, 0);
    t->func = Task_ElderSpeech_HandleConfirmNameInput;
}

void Task_ElderSpeech_HandleConfirmNameInput(u8 taskId)
{
    s8 input = Menu_ProcessInputNoWrapClearOnChoose();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    bool8 player = sElderSpeechResources->hasPlayerBeenNamed == 0;
    // Row 0 is yes, and any other answer, B included, counts as no. A no sends the player back to
    // the naming screen and the rival's name back to the list.
    if (input == 0)
    {
        // Used up later, by PictureClearedAfterFade, once the picture has faded.
        gTasks[taskId].tDelay = 40;
        if (player)
        {
            ClearDialogWindowAndFrame(0, TRUE);
            CreateFadeInTask(taskId, 2);
            gTasks[taskId].func = Task_ElderSpeech_FadeOutPlayerPic;
        }
        else
        {
            Say(gElderSpeech_Text_RememberRivalsName);
            gTasks[taskId].func = Task_ElderSpeech_FadeOutRivalPic;
        }
        return;
    }
    gTasks[taskId].func = player ? Task_ElderSpeech_FadeOutForPlayerNamingScreen : Task_ElderSpeech_RepeatNameQuestion;
}

// Once the picture's fade has ended: clears the picture (once), then waits
// the task's delay. TRUE when both are done.
static bool8 PictureClearedAfterFade(Task *t)
{
    if (!t->tTrainerPicFadeState)
        return FALSE;
    // The flag goes from 0, still fading, to 1, set by the fade task, and to 2 here, so the map is
    // cleared once and not in each frame of the delay.
    if (t->tTrainerPicFadeState == 1)
    {
        ClearTrainerPic();
        t->tTrainerPicFadeState = 2;
    }
    return WaitDelay(t);
}

static void Task_ElderSpeech_FadeOutPlayerPic(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (!PictureClearedAfterFade(t))
        return;
    t->func = Task_ElderSpeech_FadeInRivalPic;
}

static void Task_ElderSpeech_FadeInRivalPic(u8 taskId)
{
    // The picture was shifted 60 pixels aside for the name. The scroll of layer 2, the position
    // word and the sprite offset are reset together, or platform and picture would come apart.
    ChangeBgX(2, 0, 0);
    gTasks[taskId].tTrainerPicPosX = 0;
    gSpriteCoordOffsetX = 0;
    LoadTrainerPic(RIVAL_PIC, 0);
    CreateFadeOutTask(taskId, 2);
    gTasks[taskId].func = Task_ElderSpeech_AskRivalsName;
}

static void Task_ElderSpeech_AskRivalsName(u8 taskId)
{
    if (!gTasks[taskId].tTrainerPicFadeState)
        return;
    Say(gElderSpeech_Text_WhatWasHisName);
    // Switches the shared naming steps over to the rival.
    sElderSpeechResources->hasPlayerBeenNamed = 1;
    gTasks[taskId].func = Task_ElderSpeech_MoveRivalDisplayNameOptions;
}

static void Task_ElderSpeech_MoveRivalDisplayNameOptions(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (!TextDone())
        return;
    // Moves 2 pixels a frame from 0 to -60, so it takes 30 frames. 0x200 is 2 pixels with 8
    // fraction bits; taking it off the scroll moves the picture right, and the sprite offset grows
    // by the same 2.
    if (t->tTrainerPicPosX > -60)
    {
        t->tTrainerPicPosX -= 2;
        gSpriteCoordOffsetX += 2;
        ChangeBgX(2, 0x200, 2);
        return;
    }
    t->tTrainerPicPosX = -60;
    PrintNameChoiceOptions(taskId, (u8)sElderSpeechResources->hasPlayerBeenNamed);
    t->func = Task_ElderSpeech_HandleRivalNameInput;
}

void Task_ElderSpeech_HandleRivalNameInput(u8 taskId)
{
    s8 input = Menu_ProcessInput();
    // B does not leave this menu, because the rival must get a name.
    if (input == MENU_NOTHING_CHOSEN || input == MENU_B_PRESSED)
        return;
    PlaySE(SE_SELECT);
    if (input == 0)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        gTasks[taskId].func = Task_ElderSpeech_DoNamingScreen;
        return;
    }
    RemoveMenuWindow(taskId);
    // Menu rows 1 to 4 become presets 0 to 3. This way stays in the running scene and goes
    // straight to the confirmation.
    GetDefaultName((u8)sElderSpeechResources->hasPlayerBeenNamed, (u8)(input - 1));
    gTasks[taskId].tConfirmed = 1;
    gTasks[taskId].func = Task_ElderSpeech_ConfirmName;
}

static void Task_ElderSpeech_RepeatNameQuestion(u8 taskId)
{
    PrintNameChoiceOptions(taskId, (u8)sElderSpeechResources->hasPlayerBeenNamed);
    // Speed 0 instead of the player's text speed, because the next step reads the menu at once and
    // does not wait for the text to end.
    SayText(sElderSpeechResources->hasPlayerBeenNamed == 0 ? gElderSpeech_Text_YourNameWhatIsIt : gElderSpeech_Text_YourRivalsNameWhatWasIt, 0);
    gTasks[taskId].func = Task_ElderSpeech_HandleRivalNameInput;
}

static void Task_ElderSpeech_FadeOutRivalPic(u8 taskId)
{
    if (!TextDone())
        return;
    ClearDialogWindowAndFrame(0, TRUE);
    CreateFadeInTask(taskId, 2);
    gTasks[taskId].func = Task_ElderSpeech_ReshowPlayersPic;
}

static void Task_ElderSpeech_ReshowPlayersPic(u8 taskId)
{
    Task *t = &gTasks[taskId];
    // The 40 frames set when the rival's name was confirmed are counted here, after the picture is
    // gone.
    if (!PictureClearedAfterFade(t))
        return;
    LoadPlayerPic();
    t->tTrainerPicPosX = 0;
    gSpriteCoordOffsetX = 0;
    ChangeBgX(2, 0, 0);
    CreateFadeOutTask(taskId, 2);
    t->func = Task_ElderSpeech_LetsGo;
}

static void Task_ElderSpeech_LetsGo(u8 taskId)
{
    if (!gTasks[taskId].tTrainerPicFadeState)
        return;
    Say(gElderSpeech_Text_LetsGo);
    gTasks[taskId].tDelay = 30;
    gTasks[taskId].func = Task_ElderSpeech_FadeOutBGM;
}

static void Task_ElderSpeech_FadeOutBGM(u8 taskId)
{
    if (!TextDone() || !WaitDelay(&gTasks[taskId]))
        return;
    FadeOutBGM(4);
    gTasks[taskId].func = Task_ElderSpeech_SetUpExitAnimation;
}

// --- Exit animation ---
static void Task_ElderSpeech_SetUpExitAnimation(u8 taskId)
{
    // Serves as the frame counter of Task_ElderSpeech_ShrinkPlayerPic from here on.
    sElderSpeechResources->currentPage = 0;
    // A separate task takes the platform away while this one shrinks the picture. It gets the
    // sprite ids copied into the same words, as DestroyZappetOrPlatformSprites expects.
    u8 destroy = CreateTask(Task_ElderSpeech_DestroyPlatformSprites, 1);
    for (u8 i = 7; i <= 9 && destroy < NUM_TASKS; i++)
        gTasks[destroy].data[i] = gTasks[taskId].data[i];
    // 0x30 is palettes 4 and 5, the player's picture, which stays lit and is faded last. 0xF000 is
    // palettes 12 to 15, which the platform task fades after this fade.
    BeginNormalPaletteFade(PALETTES_ALL & ~(0x30u | 0xF000u), 4, 0, 16, RGB_BLACK);
    u8 white = CreateTask(Task_ElderSpeech_FadePlayerPicWhite, 2);
    if (white < NUM_TASKS)
    {
        // Word 0 is the wait before the next step and word 2 the length of that wait, which
        // shrinks as the task goes on.
        gTasks[white].data[0] = 8;
        gTasks[white].data[2] = 8;
    }
    SetBgAttribute(2, BG_ATTR_WRAPAROUND, 1);
    Task *t = &gTasks[taskId];
    t->data[0] = 0;
    t->data[1] = 0;
    // The scale in 1/256, so 256 is full size.
    t->data[2] = 256;
    t->data[15] = 0;
    t->func = Task_ElderSpeech_ShrinkPlayerPic;
}

void Task_ElderSpeech_ShrinkPlayerPic(u8 taskId)
{
    Task *t = &gTasks[taskId];
    sElderSpeechResources->currentPage++;
    // One step in 20 frames. The scale goes 224, 192, 160, 128, 96, so the last step comes at
    // frame 100 and the sound at the second, frame 40.
    if (sElderSpeechResources->currentPage % 20 != 0)
        return;
    if (sElderSpeechResources->currentPage == 40)
        PlaySE(SE_EXIT_SHRINK);
    s16 old = t->data[2];
    t->data[2] -= 32;
    // The layer takes inverse scales, because a larger step through the picture draws it smaller.
    // The first step uses 248 across and 208 down, so the picture shrinks faster in height than in
    // width, around the point 120, 84.
    SetBgAffine(2, 120 << 8, 84 << 8, 120, 84, Q_8_8_inv((s16)(old - 8)), Q_8_8_inv((s16)(t->data[2] - 16)), 0);
    if (t->data[2] <= 96)
    {
        t->data[15] = 1;
        t->data[0] = 36;
        t->func = Task_ElderSpeech_FadePlayerPicToBlack;
    }
}

static void Task_ElderSpeech_FadePlayerPicToBlack(u8 taskId)
{
    if (gTasks[taskId].data[0] != 0)
    {
        gTasks[taskId].data[0]--;
        return;
    }
    // Fades the two palettes that the first fade of the exit left out.
    BeginNormalPaletteFade(0x30, 2, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ElderSpeech_WaitForFade;
}

static void Task_ElderSpeech_WaitForFade(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_ElderSpeech_FreeResources;
}

static void Task_ElderSpeech_FadePlayerPicWhite(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (t->data[0] != 0)
    {
        t->data[0]--;
        return;
    }
    // The wait drops from 8 towards 0, so the whitening speeds up.
    if (t->data[2] > 0)
        t->data[2]--;
    BlendPalette(0x40, 32, (u8)t->data[14], RGB_WHITE_COLOR);
    t->data[14]++;
    t->data[0] = t->data[2];
    // The blend runs from strength 0 to 14. Then plain white is written to both buffers, because
    // the fade to black starts from the unfaded colours and would otherwise bring the picture's
    // own colours back.
    if (t->data[14] > 14)
    {
        for (u16 i = 0; i < 32; i++)
        {
            gPlttBufferUnfaded[0x40 + i] = RGB_WHITE_COLOR;
            gPlttBufferFaded[0x40 + i] = RGB_WHITE_COLOR;
        }
        DestroyTask(taskId);
    }
}

static void Task_ElderSpeech_DestroyPlatformSprites(u8 taskId)
{
    Task *t = &gTasks[taskId];
    if (gPaletteFade.active)
        return;
    // Tells the two waits apart: the first time the main fade has ended and the fade of palettes
    // 12 to 15 is started, the second time that one has ended too and the sprites can go.
    if (t->data[0] == 0)
    {
        t->data[0] = 1;
        BeginNormalPaletteFade(0xF000, 0, 0, 16, RGB_BLACK);
        return;
    }
    DestroyZappetOrPlatformSprites(taskId, SPRITE_TYPE_PLATFORM);
    DestroyTask(taskId);
}

static void Task_ElderSpeech_FreeResources(u8 taskId)
{
    FreeAllWindowBuffers();
    DestroyCritterSpritesGfxManager();
    if (sElderSpeechResources != nullptr)
    {
        // The pointer to the tiles is inside the record, so the tiles must be freed first.
        Free(sElderSpeechResources->elderSpeechBackgroundTiles);
        Free(sElderSpeechResources);
    }
    sElderSpeechResources = nullptr;
    gTextFlags.canABSpeedUpPrint = FALSE;
    SetMainCallback2(CB2_NewGame);
    DestroyTask(taskId);
}

// --- Return from the naming screen ---
void CB2_ReturnFromNamingScreen(void)
{
    // The layers, texts and naming state come from the record, so without it the scene cannot go
    // on and the new game starts directly.
    if (sElderSpeechResources == nullptr)
    {
        SetMainCallback2(CB2_NewGame);
        return;
    }
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        // The naming screen used the same video memory, palettes and sprites, so the speech screen
        // is rebuilt from nothing, one step a frame as in Task_NewGameScene.
        ClearScreenMemory();
        break;
    case 1:
        SetUpLayers();
        break;
    case 2:
        ZeroWindowAndBlendRegs();
        break;
    case 3:
        // Old window buffers are released before the standard windows are set up again.
        FreeAllWindowBuffers();
        InitStandardTextBoxWindows();
        InitTextBoxGfxAndPrinters();
        LoadPalette(sElderSpeech_Background_Pals, 0, sizeof(sElderSpeech_Background_Pals));
        break;
    case 4:
        DecompressAndLoadBgGfxUsingHeap(1, sElderSpeech_Background_Tiles, 0, 0, 0);
        break;
    case 5:
        // Repeats the step until the background tiles have been copied.
        if (FreeTempTileDataBuffersIfPossible())
            return;
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 32, 32);
        LoadSpeechBackground();
        FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 32, 32);
        CopyBgTilemapBufferToVram(2);
        break;
    case 6:
    {
        // The former task destroyed itself before the naming screen, so a new one carries on at
        // the confirmation, and its words are filled below.
        u8 taskId = CreateTask(Task_ElderSpeech_ConfirmName, 0);
        if (sElderSpeechResources->hasPlayerBeenNamed == 0)
            LoadPlayerPic();
        else
            LoadTrainerPic(RIVAL_PIC, 0);
        gTasks[taskId].tTrainerPicPosX = -60;
        gSpriteCoordOffsetX += 60;
        // Puts the picture 60 pixels to the right at once, the place
        // Task_ElderSpeech_MoveRivalDisplayNameOptions reaches step by step. The position word and
        // the sprite offset are set to go with it.
        ChangeBgX(2, (u32)(-60 << 8), 0);
        CreateZappetOrPlatformSprites(taskId, SPRITE_TYPE_PLATFORM);
        // Makes Task_ElderSpeech_ConfirmName ask its question first.
        gTasks[taskId].tConfirmed = 1;
        break;
    }
    default:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_SCENE);
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        EnableInterrupts(INTR_FLAG_VBLANK);
        SetVBlankCallback(VBlankCB_NewGameScene);
        gTextFlags.canABSpeedUpPrint = TRUE;
        SetMainCallback2(CB2_NewGameScene);
        // The scene's tasks run from the next frame under CB2_NewGameScene, with the step counter
        // back at 0.
        gMain.state = 0;
        return;
    }
    gMain.state++;
}
