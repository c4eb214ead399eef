// The egg hatch scene: the fade from the field, the set-up on the trade
// screen's background, the egg's wobbles and cracks with their shell shards,
// the white flash that reveals the hatched creature, the messages with the
// fanfare, and the offer of a nickname.
#include "critter/egg_hatch.h"

#include "battle/battle_bg.h"
#include "battle_scene/battler_pics.h"
#include "critter/breeding.h"
#include "critter/critter_gfx.h"
#include "critter/critter_traits.h"
#include "frontend/naming_screen.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/trade_scene.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Runs the egg scene through two main callbacks that advance a step counter frame by frame.
// CB2_EggHatch_0 loads everything over the nine values of gMain.state, then hands over to
// CB2_EggHatch_1, which counts in CB2_state. The egg moves beside it in a chain of sprite
// callbacks, SpriteCB_Egg_0 to SpriteCB_Egg_5; the main callback starts the chain and waits until
// the egg's callback is the dummy again. sEggHatchData is the state they share: the first step
// allocates it, and each way back to the field frees it and sets it to null. gSpecialVar_0x8004
// must hold the egg's party slot until the nickname is stored.
EggHatchData *sEggHatchData;

PC_ASSET_DATA(u8, sEggHatchTiles, EGG_HATCH_TILES_SIZE);
PC_ASSET_DATA(u8, sEggShardTiles, EGG_SHARD_TILES_SIZE);
PC_ASSET_DATA(u16, sEggPalette, 16);
PC_ASSET_DATA(OamData, sOamData_EggHatch, 1);
PC_ASSET_DATA(OamData, sOamData_EggShard, 1);
PC_ASSET_DATA(EggHatchAnim, sSpriteAnim_EggHatch, EGG_ANIM_COUNT);
PC_ASSET_DATA(EggHatchAnim, sSpriteAnim_EggShard, EGG_ANIM_COUNT);
PC_ASSET_DATA(EggShardVelocity, sEggShardVelocities, EGG_SHARD_VELOCITY_COUNT);
PC_ASSET_DATA(BgTemplate, sBgTemplates_EggHatch, 2);
PC_ASSET_DATA(WindowTemplate, sWinTemplates_EggHatch, EGG_HATCH_WINDOW_COUNT);
PC_ASSET_DATA(WindowTemplate, sYesNoWinTemplate, 1);
PC_ASSET_DATA(u8, gText_HatchedFromEgg, EGG_HATCH_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NickHatchPrompt, EGG_HATCH_TEXT_CAPACITY);

static const SpriteSheet sEggHatch_Sheet = {sEggHatchTiles, EGG_HATCH_TILES_SIZE, EGG_HATCH_TILES_TAG};
static const SpriteSheet sEggShards_Sheet = {sEggShardTiles, EGG_SHARD_TILES_SIZE, EGG_SHARD_TILES_TAG};
static const SpritePalette sEgg_SpritePalette = {sEggPalette, EGG_PALETTE_TAG};

static const AnimSeq sSpriteAnimTable_EggHatch[EGG_ANIM_COUNT] = {sSpriteAnim_EggHatch[0], sSpriteAnim_EggHatch[1],
                                                                  sSpriteAnim_EggHatch[2], sSpriteAnim_EggHatch[3]};
// CreateRandomEggShardSprite picks its image with Random() & 3, so this table needs all four
// entries.
static const AnimSeq sSpriteAnimTable_EggShard[EGG_ANIM_COUNT] = {sSpriteAnim_EggShard[0], sSpriteAnim_EggShard[1],
                                                                  sSpriteAnim_EggShard[2], sSpriteAnim_EggShard[3]};

// The egg starts with the dummy callback and stands still until CB2_EggHatch_1 gives it
// SpriteCB_Egg_0. A shard's template carries its motion callback from the start.
const SpriteTemplate sSpriteTemplate_EggHatch = {
    EGG_HATCH_TILES_TAG, EGG_PALETTE_TAG, &sOamData_EggHatch[0], sSpriteAnimTable_EggHatch, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
const SpriteTemplate sSpriteTemplate_EggShard = {
    EGG_SHARD_TILES_TAG, EGG_PALETTE_TAG, &sOamData_EggShard[0], sSpriteAnimTable_EggShard, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_EggShard};

#define SONG_HATCH_INTRO 263
#define SONG_HATCH_MUSIC 264
#define SONG_HATCHED 259
#define SE_EGG_CRACK 23
#define SE_EGG_FLASH 106
#define EGG_X 120
#define EGG_Y 75
#define SHARD_X 120
#define SHARD_Y 60
// In 1/256 pixel per frame, added to a shard's downward speed on each frame.
#define SHARD_GRAVITY 100
#define TEXT_FONT 3
#define YESNO_TILE 0x140
#define YESNO_PALETTE 14
#define BG1_TILEMAP_SIZE 0x1000
#define BG0_TILEMAP_SIZE 0x2000

// Sprite data words.
#define sFrames data[0]
// The egg and the shards reuse the same data words under different names: data[1] is the wobble
// angle on the egg but the sideways speed on a shard. Use each set of names on its own kind of
// sprite only.
#define sWobble data[1]
#define sDelay data[2]
#define sXVelocity data[1]
#define sYVelocity data[2]
#define sGravity data[3]
#define sXPos data[4]
#define sYPos data[5]

// --- Start ---

void EggHatch(void)
{
    LockPlayerFieldControls();
    CreateTask(Task_EggHatch, 10);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    HelpSystem_Disable();
}

void Task_EggHatch(u8 taskId)
{
    // The field's windows and tilemaps stay in place until the screen is fully black, so their
    // removal is not seen.
    if (gPaletteFade.active)
        return;
    CleanupOverworldWindowsAndTilemaps();
    SetMainCallback2(CB2_EggHatch_0);
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    DestroyTask(taskId);
}

// Back to the field with the egg unhatched: the scene could not get its
// memory or was given no party egg.
static void ReturnToFieldUnhatched(void)
{
    FreeCritterSpritesGfx();
    Free(sEggHatchData);
    sEggHatchData = nullptr;
    HelpSystem_Enable();
    SetMainCallback2(CB2_ReturnToField);
}

// The order matters: sprite callbacks move the sprites before BuildOamBuffer collects their
// positions, and a fade begun by a task or sprite gets its first update in the same frame.
static void RunSceneFrame(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static Critter *HatchedCritter(void)
{
    return &gPlayerParty[sEggHatchData->eggPartyID];
}

// --- Set-up ---

void CB2_EggHatch_0(void)
{
    switch (gMain.state)
    {
    case 0:
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sEggHatchData = (EggHatchData *)Alloc(sizeof(EggHatchData));
        AllocateCritterSpritesGfx();
        // Both allocations and the party slot are checked before anything uses them. The early
        // return also skips RunSceneFrame, as the scene's sprites and tasks have not been reset
        // yet.
        if (sEggHatchData == nullptr || gCritterSpritesGfxPtr == nullptr || gSpecialVar_0x8004 >= PARTY_SIZE)
        {
            ReturnToFieldUnhatched();
            return;
        }
        sEggHatchData->eggPartyID = (u8)gSpecialVar_0x8004;
        sEggHatchData->eggShardVelocityID = 0;
        SetVBlankCallback(VBlankCB_EggHatch);
        // Keeps the map's song number in a script variable before Task_EggHatchPlayBGM stops the
        // music.
        gSpecialVar_0x8005 = GetCurrentMapMusic();
        ResetTempTileDataBuffers();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTemplates_EggHatch, 2);
        ChangeBgX(1, 0, BG_COORD_SET);
        ChangeBgY(1, 0, BG_COORD_SET);
        ChangeBgX(0, 0, BG_COORD_SET);
        ChangeBgY(0, 0, BG_COORD_SET);
        SetBgAttribute(1, BG_ATTR_PRIORITY, 2);
        SetBgTilemapBuffer(1, Alloc(BG1_TILEMAP_SIZE));
        SetBgTilemapBuffer(0, Alloc(BG0_TILEMAP_SIZE));
        DeactivateAllTextPrinters();
        ResetPaletteFade();
        FreeAllSpritePalettes();
        ResetSpriteData();
        ResetTasks();
        ScanlineEffect_Stop();
        sq4SoundVSyncOn();
        gMain.state++;
        break;
    case 1:
        // InitWindows reads templates until it meets the dummy one, so the last entry is set to
        // that end mark here.
        sWinTemplates_EggHatch[EGG_HATCH_WINDOW_COUNT - 1] = DUMMY_WIN_TEMPLATE;
        InitWindows(sWinTemplates_EggHatch);
        sEggHatchData->windowId = 0;
        gMain.state++;
        break;
    case 2:
        DecompressAndLoadBgGfxUsingHeap(0, gBattleInterface_Textbox_Gfx, 0, 0, 0);
        CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
        // 0x20 bytes are 16 colours, which fills background palette 0 for the text box. The trade
        // screen's colours in state 7 start at colour 16 and leave it alone.
        LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 0x20);
        gMain.state++;
        break;
    case 3:
        LoadSpriteSheet(&sEggHatch_Sheet);
        LoadSpriteSheet(&sEggShards_Sheet);
        LoadSpritePalette(&sEgg_SpritePalette);
        gMain.state++;
        break;
    case 4:
        CopyBgTilemapBufferToVram(0);
        // Must come before the next two states: they read the species, personality and palette of
        // the creature from this party slot.
        AddHatchedCritterToParty(sEggHatchData->eggPartyID);
        gMain.state++;
        break;
    case 5:
        // Mode 0 loads the picture and palette and fills in the species; its return value is not a
        // sprite number. Mode 1 in the next state builds a sprite from what was loaded, so the two
        // cannot be swapped.
        EggHatchCreateCritterSprite(FALSE, 0, sEggHatchData->eggPartyID, &sEggHatchData->species);
        gMain.state++;
        break;
    case 6:
        sEggHatchData->critterSpriteID =
            EggHatchCreateCritterSprite(FALSE, 1, sEggHatchData->eggPartyID, &sEggHatchData->species);
        gMain.state++;
        break;
    case 7:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);   // sprites on, one-dimensional sprite tiles
        // 0xA0 bytes are 80 colours, so this fills background palettes 1 to 5.
        LoadPalette(gTradeVnt2_Pal, 0x10, 0xA0);
        LoadBgTiles(1, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE, 0);
        CopyToBgTilemapBuffer(1, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE, 0);
        CopyBgTilemapBufferToVram(1);
        gMain.state++;
        break;
    case 8:
        SetMainCallback2(CB2_EggHatch_1);
        sEggHatchData->CB2_state = 0;
        break;
    }
    RunSceneFrame();
}

// Copies to the hardware what RunSceneFrame prepared, during the vertical blank so that no
// half-updated picture is drawn.
void VBlankCB_EggHatch(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Works in two calls with the same useAlt value, because that value picks the picture buffer: mode
// 0 decompresses into it and mode 1 points the sprite template at it. Only mode 0 writes
// speciesOut.
u8 EggHatchCreateCritterSprite(u8 useAlt, u8 mode, u8 partySlot, u16 *speciesOut)
{
    u8 position = useAlt ? 3 : 1;
    // A slot outside the party falls back to slot 0, which keeps the array access in range.
    Critter *critter = &gPlayerParty[partySlot < PARTY_SIZE ? partySlot : 0];
    if (mode == 0)
    {
        u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
        u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
        // A species past the end of the picture table uses entry 0.
        u16 entry = species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
        HandleLoadSpecialCritterPic(&gCritterFrontPicTable[entry], gCritterSpritesGfxPtr->sprites[position], species,
                                    personality);
        LoadCompressedSpritePalette(GetCritterSpritePalStruct(critter));
        *speciesOut = species;
        return 0;
    }
    SetMultiuseSpriteTemplateToCritter(GetCritterSpritePalStruct(critter)->tag, position);
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, 120, 70, 6);
    // Hidden until SpriteCB_Egg_5 reveals it behind the white flash.
    gSprites[spriteId].invisible = TRUE;
    gSprites[spriteId].callback = SpriteCallbackDummy;
    return spriteId;
}

void EggHatchPrintMessage(u8 windowId, const u8 *text, u8 x, u8 y, s16 speed)
{
    FillWindowPixelBuffer(windowId, PIXEL_FILL(15));
    sEggHatchData->textColor[0] = 0;
    sEggHatchData->textColor[1] = 5;
    sEggHatchData->textColor[2] = 6;
    // The cast turns a speed of 0xFF into -1, while the nickname prompt's speed of 1 stays 1.
    AddTextPrinterParameterized4(windowId, TEXT_FONT, x, y, 1, 1, sEggHatchData->textColor, (s8)speed, text);
}

static void CopyHatchedNickname(u8 *dest)
{
    CopyCritterNickname(dest, HatchedCritter());
}

// --- Run ---

void CB2_EggHatch_1(void)
{
    EggHatchData *d = sEggHatchData;
    switch (d->CB2_state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        d->eggSpriteID = CreateSprite(&sSpriteTemplate_EggHatch, EGG_X, EGG_Y, 5);
        ShowBg(0);
        ShowBg(1);
        d->CB2_state++;
        CreateTask(Task_EggHatchPlayBGM, 5);
        break;
    case 1:
        if (!gPaletteFade.active)
        {
            FillWindowPixelBuffer(d->windowId, PIXEL_FILL(0));
            d->CB2_state++;
            d->CB2_PalCounter = 0;
        }
        break;
    case 2:
        // Holds the still egg for 30 frames after the fade; the 31st starts the wobble.
        if (++d->CB2_PalCounter > 30)
        {
            d->CB2_state++;
            gSprites[d->eggSpriteID].callback = SpriteCB_Egg_0;
        }
        break;
    case 3:
        // The dummy callback means the egg has finished. This test works only because state 2 has
        // already replaced the dummy callback that the egg was created with.
        if (gSprites[d->eggSpriteID].callback == SpriteCallbackDummy)
        {
            PlayCry_Normal(d->species, 0);
            d->CB2_state++;
        }
        break;
    case 4:
        if (IsCryFinished())
            d->CB2_state++;
        break;
    case 5:
        CopyHatchedNickname(gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_HatchedFromEgg);
        EggHatchPrintMessage(d->windowId, gStringVar4, 0, 3, 0xFF);
        PlayFanfare(SONG_HATCHED);
        d->CB2_state++;
        PutWindowTilemap(d->windowId);
        CopyWindowToVram(d->windowId, COPYWIN_FULL);
        break;
    case 6:
    // Both states make the same check, so the fanfare must be reported finished on two frames
    // before the prompt appears.
    case 7:
        if (IsFanfareTaskInactive())
            d->CB2_state++;
        break;
    case 8:
        CopyHatchedNickname(gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_NickHatchPrompt);
        EggHatchPrintMessage(d->windowId, gStringVar4, 0, 2, 1);
        d->CB2_state++;
        break;
    case 9:
        // The menu waits for the whole question to be printed.
        if (!IsTextPrinterActive(d->windowId))
        {
            LoadUserWindowGfx2(d->windowId, YESNO_TILE, YESNO_PALETTE * 16);
            CreateYesNoMenu(sYesNoWinTemplate, TEXT_FONT, 0, 2, YESNO_TILE, YESNO_PALETTE, 0);
            d->CB2_state++;
        }
        break;
    case 10:
        // Until the player chooses, no case matches and the state stays at 10.
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
        {
            Critter *critter = HatchedCritter();
            // gStringVar3 is both the name offered to the naming screen and the buffer that
            // EggHatchSetCritterNickname stores afterwards.
            GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar3);
            u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
            u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
            DoNamingScreen(NAMING_SCREEN_CRITTER, gStringVar3, species, GetCritterGender(critter), personality,
                           EggHatchSetCritterNickname);
            break;
        }
        case 1:
        case MENU_B_PRESSED:
            d->CB2_state++;
            break;
        }
        break;
    case 11:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        d->CB2_state++;
        break;
    case 12:
        if (!gPaletteFade.active)
        {
            // The window number lives in the scene's struct, so the window goes before the struct
            // is freed.
            RemoveWindow(d->windowId);
            UnsetBgTilemapBuffer(0);
            UnsetBgTilemapBuffer(1);
            Free(sEggHatchData);
            sEggHatchData = nullptr;
            SetMainCallback2(CB2_ReturnToField);
            HelpSystem_Enable();
        }
        break;
    }
    // On the last pass sEggHatchData is already null here. By then the egg and the creature both
    // have the dummy callback, and shards read only their own sprite, so no sprite callback of the
    // scene follows the pointer.
    RunSceneFrame();
}

// Takes over the clean-up when the player accepts a nickname: CB2_EggHatch_1 does not reach its
// own closing states on that path.
void EggHatchSetCritterNickname(void)
{
    if (gSpecialVar_0x8004 < PARTY_SIZE)
        SetCritterData(&gPlayerParty[gSpecialVar_0x8004], CRITTER_FIELD_NICKNAME, gStringVar3);
    FreeCritterSpritesGfx();
    Free(sEggHatchData);
    sEggHatchData = nullptr;
    HelpSystem_Enable();
    SetMainCallback2(CB2_ReturnToField);
}

// data[0] counts frames: the map music stops at 0, the intro starts at 1, and at 61 the main song
// replaces it and the task ends.
void Task_EggHatchPlayBGM(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[0] == 0)
        StopMapMusic();
    if (data[0] == 1)
        PlayBGM(SONG_HATCH_INTRO);
    if (data[0] > 60)
    {
        PlayBGM(SONG_HATCH_MUSIC);
        DestroyTask(taskId);
        return;
    }
    data[0]++;
}

// --- The egg ---

static void Wobble(Sprite *sprite, s16 amplitude)
{
    // The angle runs from 0 to 255 for a full turn, so steps of 20 make one swing to both sides in
    // about 13 frames. It is not reset between stages, so each wobble continues from the last
    // angle.
    sprite->sWobble = (s16)((sprite->sWobble + 20) & 0xFF);
    sprite->x2 = Sin((u8)sprite->sWobble, amplitude);
}

// First stage: 20 frames of one-pixel wobble, with the first crack and one shard on frame 15.
void SpriteCB_Egg_0(Sprite *sprite)
{
    if (++sprite->sFrames > 20)
    {
        sprite->callback = SpriteCB_Egg_1;
        sprite->sFrames = 0;
        return;
    }
    Wobble(sprite, 1);
    if (sprite->sFrames == 15)
    {
        PlaySE(SE_EGG_CRACK);
        StartSpriteAnim(sprite, 1);
        CreateRandomEggShardSprite();
    }
}

void SpriteCB_Egg_1(Sprite *sprite)
{
    // sDelay keeps counting once past 30, so the pause of 30 frames happens once and the wobble
    // then runs on every frame.
    if (++sprite->sDelay <= 30)
        return;
    if (++sprite->sFrames > 20)
    {
        sprite->callback = SpriteCB_Egg_2;
        sprite->sFrames = 0;
        sprite->sDelay = 0;
        return;
    }
    Wobble(sprite, 2);
    if (sprite->sFrames == 15)
    {
        PlaySE(SE_EGG_CRACK);
        StartSpriteAnim(sprite, 2);
    }
}

// Pauses for 30 frames again, which needs the sDelay reset made by SpriteCB_Egg_1, then wobbles
// for 38 frames.
void SpriteCB_Egg_2(Sprite *sprite)
{
    if (++sprite->sDelay <= 30)
        return;
    if (++sprite->sFrames > 38)
    {
        sprite->callback = SpriteCB_Egg_3;
        sprite->sFrames = 0;
        Sprite *critter = &gSprites[sEggHatchData->critterSpriteID];
        u16 species = sEggHatchData->species;
        critter->x2 = 0;
        // Puts the creature at its species' own height while it is still hidden.
        critter->y2 = gCritterFrontPicCoords[species < NUM_CRITTER_PIC_ENTRIES ? species : 0].y_offset;
        return;
    }
    Wobble(sprite, 2);
    if (sprite->sFrames == 15)
    {
        PlaySE(SE_EGG_CRACK);
        StartSpriteAnim(sprite, 2);
        CreateRandomEggShardSprite();
        CreateRandomEggShardSprite();
    }
    if (sprite->sFrames == 30)
        PlaySE(SE_EGG_CRACK);
}

// Holds the cracked egg still for 50 frames before it bursts.
void SpriteCB_Egg_3(Sprite *sprite)
{
    if (++sprite->sFrames > 50)
    {
        sprite->callback = SpriteCB_Egg_4;
        sprite->sFrames = 0;
    }
}

void SpriteCB_Egg_4(Sprite *sprite)
{
    if (sprite->sFrames == 0)
        BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_WHITE);
    // Four shards on each of the first four frames, 16 in all if enough velocity entries remain.
    if (sprite->sFrames < 4)
    {
        for (int i = 0; i < 4; i++)
            CreateRandomEggShardSprite();
    }
    sprite->sFrames++;
    // The fade to white has ended, so the egg can be swapped for the creature unseen.
    if (!gPaletteFade.active)
    {
        PlaySE(SE_EGG_FLASH);
        sprite->invisible = TRUE;
        sprite->callback = SpriteCB_Egg_5;
        sprite->sFrames = 0;
    }
}

void SpriteCB_Egg_5(Sprite *sprite)
{
    Sprite *critter = &gSprites[sEggHatchData->critterSpriteID];
    if (sprite->sFrames == 0)
    {
        critter->invisible = FALSE;
        StartSpriteAffineAnim(critter, 1);
    }
    if (sprite->sFrames == 8)
        BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_WHITE);
    // Frames 0 to 9 lift the creature by ten pixels, from y 70 to 60. The fade back from white
    // begins on frame 8, so most of the rise is hidden.
    if (sprite->sFrames <= 9)
        critter->y--;
    // This is the signal that state 3 of CB2_EggHatch_1 waits for.
    if (sprite->sFrames > 40)
        sprite->callback = SpriteCallbackDummy;
    sprite->sFrames++;
}

// --- Shards ---

void SpriteCB_EggShard(Sprite *sprite)
{
    // Position and speed are in 1/256 pixel, which lets a shard move by less than a pixel per
    // frame. With a start speed of -400 and gravity 100, sYPos goes -400, -700, -900, -1000, -1000
    // and then back down; y2 peaks at -1000 / 256 = -3.
    sprite->sXPos = (s16)(sprite->sXPos + sprite->sXVelocity);
    sprite->sYPos = (s16)(sprite->sYPos + sprite->sYVelocity);
    sprite->x2 = (s16)(sprite->sXPos / 256);
    sprite->y2 = (s16)(sprite->sYPos / 256);
    sprite->sYVelocity = (s16)(sprite->sYVelocity + sprite->sGravity);
    // Both tests are needed: the shard goes only when it is more than 20 pixels below its start
    // and still falling.
    if (sprite->y2 > 20 && sprite->sYVelocity > 0)
        DestroySprite(sprite);
}

void CreateRandomEggShardSprite(void)
{
    u8 id = sEggHatchData->eggShardVelocityID;
    // Each velocity entry is used once per scene. When the table runs out, further requests create
    // nothing.
    if (id >= EGG_SHARD_VELOCITY_COUNT)
        return;
    sEggHatchData->eggShardVelocityID++;
    u8 image = (u8)(Random() & 3);
    CreateEggShardSprite(SHARD_X, SHARD_Y, sEggShardVelocities[id][0], sEggShardVelocities[id][1], SHARD_GRAVITY,
                         image);
}

void CreateEggShardSprite(u8 x, u8 y, s16 xVelocity, s16 yVelocity, s16 gravity, u8 image)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_EggShard, x, y, 4);
    gSprites[spriteId].sXVelocity = xVelocity;
    gSprites[spriteId].sYVelocity = yVelocity;
    gSprites[spriteId].sGravity = gravity;
    StartSpriteAnim(&gSprites[spriteId], image);
}
