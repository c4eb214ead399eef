// The Hall of Fame: the stored record of teams, the shared set-up of its two
// screens, the induction (store, parade, confetti, player card, warp to the
// credits) and the viewer of the stored teams.
#include "frontend/hall_of_fame.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "frontend/save_dialog.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/pc_screen_effect.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/player_pc.h"
#include "item/hof_pc.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u16, sHallOfFame_Pal, 16);
PC_ASSET_DATA(u32, sHallOfFame_Gfx, HOF_LZ_WORDS(HOF_GFX_SIZE));
PC_ASSET_DATA(BgTemplate, sHof_BgTemplates, 3);
PC_ASSET_DATA(WindowTemplate, sHofWindowTemplate, 1);
PC_ASSET_DATA(HofTextColors, sHofTextColors, 2);
PC_ASSET_DATA(u32, sHofConfetti_Gfx, HOF_LZ_WORDS(HOF_CONFETTI_SHEET_SIZE));
PC_ASSET_DATA(u16, sHofConfetti_Pal, 16);
PC_ASSET_DATA(OamData, sHofConfettiOamData, 1);
PC_ASSET_DATA(HofConfettiAnim, sHofConfettiAnims, HOF_CONFETTI_ANIMS);
PC_ASSET_DATA(HofPosition, sHallOfFame_CritterFullTeamPositions, 6);
PC_ASSET_DATA(HofPosition, sHallOfFame_CritterHalfTeamPositions, 6);
PC_ASSET_DATA(u8, gText_WelcomeToHOF, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LeagueChamp, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Number, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Level, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_IDNumber, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Name, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MainMenuTime, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HOFNumber, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_UPDOWNPick_ABUTTONNext_BBUTTONBack, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_UPDOWNPick_ABUTTONBBUTTONCancel, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ABUTTONExit, HOF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HOFCorrupted, HOF_TEXT_CAPACITY);

bool8 gHasHallOfFameRecords;

#define GFXTAG_CONFETTI 1001
#define PALTAG_CONFETTI 1001
#define HOF_FONT 2
#define CHAR_NO_NUMBER 0xAC
#define CHAR_COLON_LIKE 0xF0
#define CHAR_SLASH_LIKE 0xBA
#define CHAR_MALE_SIGN 0xB5
#define CHAR_FEMALE_SIGN 0xB6
#define SPECIES_ALWAYS_BLANK_1 29
#define SPECIES_ALWAYS_BLANK_2 32
#define SPRITE_SLOT_NONE 0xFF
#define DISPCNT_HOF 0x1040
#define BLDCNT_HOF 0x3F42
#define BLDALPHA_HOF 0x0710
#define STD_FRAME_TILE 0x21D
#define STD_FRAME_PALETTE 13
#define TOP_BAR_TILE 0x226

static HofGfx *sHofGfxPtr;
static u8 *sHofCritterPtr;   // the induction's team (its stored bytes) or the viewer's copy of the section
static u32 sSelectedPaletteIndices;

// --- The stored record ---

void HofPackCritter(const HallofFameCritter *critter, u8 *out)
{
    u16 packed = (u16)((critter->species & 0x1FF) | ((critter->lvl & 0x7F) << 9));
    for (int i = 0; i < 4; i++)
    {
        out[i] = (u8)(critter->tid >> (8 * i));
        out[4 + i] = (u8)(critter->personality >> (8 * i));
    }
    out[8] = (u8)packed;
    out[9] = (u8)(packed >> 8);
    memcpy(&out[10], critter->nick, 10);
}

void HofUnpackCritter(const u8 *in, HallofFameCritter *critter)
{
    critter->tid = (u32)in[0] | ((u32)in[1] << 8) | ((u32)in[2] << 16) | ((u32)in[3] << 24);
    critter->personality = (u32)in[4] | ((u32)in[5] << 8) | ((u32)in[6] << 16) | ((u32)in[7] << 24);
    u16 packed = (u16)(in[8] | (in[9] << 8));
    critter->species = packed & 0x1FF;
    critter->lvl = (u8)(packed >> 9);
    memcpy(critter->nick, &in[10], 10);
    if (critter->species >= NUM_SPECIES_NAMES)
    {
        memset(critter, 0, sizeof(*critter));
        critter->nick[0] = EOS;
    }
}

void HofReadTeam(const u8 *section, u8 index, HallofFameTeam *team)
{
    for (int i = 0; i < 6; i++)
        HofUnpackCritter(&section[index * HOF_TEAM_SIZE + i * HOF_CRITTER_SIZE], &team->critter[i]);
}

void HofWriteTeam(u8 *section, u8 index, const HallofFameTeam *team)
{
    for (int i = 0; i < 6; i++)
        HofPackCritter(&team->critter[i], &section[index * HOF_TEAM_SIZE + i * HOF_CRITTER_SIZE]);
}

static u16 StoredHeadSpecies(const u8 *section, u8 index)
{
    return (u16)((section[index * HOF_TEAM_SIZE + 8] | (section[index * HOF_TEAM_SIZE + 9] << 8)) & 0x1FF);
}

u8 HofMakeRoomForTeam(u8 *section)
{
    for (u8 i = 0; i < HALL_OF_FAME_MAX_TEAMS; i++)
        if (StoredHeadSpecies(section, i) == 0)
            return i;
    memmove(section, section + HOF_TEAM_SIZE, (HALL_OF_FAME_MAX_TEAMS - 1) * HOF_TEAM_SIZE);
    return HALL_OF_FAME_MAX_TEAMS - 1;
}

s16 HofNewestTeam(const u8 *section)
{
    for (u8 i = 0; i < HALL_OF_FAME_MAX_TEAMS; i++)
        if (StoredHeadSpecies(section, i) == 0)
            return (s16)(i - 1);
    return HALL_OF_FAME_MAX_TEAMS - 1;
}

static HallofFameCritter sShownTeam[6];   // the team on screen, unpacked

// --- Callbacks and the shared set-up ---

void CB2_HofIdle(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_HofIdle(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static const AnimSeq sAnims_Confetti[HOF_CONFETTI_ANIMS] = {
    sHofConfettiAnims[0], sHofConfettiAnims[1], sHofConfettiAnims[2], sHofConfettiAnims[3], sHofConfettiAnims[4],
    sHofConfettiAnims[5], sHofConfettiAnims[6], sHofConfettiAnims[7], sHofConfettiAnims[8], sHofConfettiAnims[9],
    sHofConfettiAnims[10], sHofConfettiAnims[11], sHofConfettiAnims[12], sHofConfettiAnims[13], sHofConfettiAnims[14],
    sHofConfettiAnims[15], sHofConfettiAnims[16]};

static void SpriteCB_Confetti(Sprite *sprite);

static const SpriteTemplate sSpriteTemplate_Confetti = {
    GFXTAG_CONFETTI, PALTAG_CONFETTI, sHofConfettiOamData, sAnims_Confetti, {}, gDummySpriteAffineAnimTable, SpriteCB_Confetti};

static void ClearVramOamPltt_LoadHofPal(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    ResetPaletteFade();
    LoadPalette(sHallOfFame_Pal, 0, sizeof(sHallOfFame_Pal));
}

static void HofInit_ResetGpuBuffersAndLoadConfettiGfx(void)
{
    ScanlineEffect_Stop();
    ResetTasks();
    ResetSpriteData();
    ResetTempTileDataBuffers();
    ResetAllPicSprites();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 8;
    CompressedSpriteSheet sheet = {sHofConfetti_Gfx, HOF_CONFETTI_SHEET_SIZE, GFXTAG_CONFETTI};
    LoadCompressedSpriteSheet(&sheet);
    SpritePalette palette = {sHofConfetti_Pal, PALTAG_CONFETTI};
    LoadSpritePalette(&palette);
}

static void Hof_InitBgs(void)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sHof_BgTemplates, 3);
    SetBgTilemapBuffer(1, sHofGfxPtr->tilemap1);
    SetBgTilemapBuffer(3, sHofGfxPtr->tilemap2);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
}

// One step a frame; FALSE once the background is drawn.
static bool8 DrawHofBackground(void)
{
    switch (sHofGfxPtr->state)
    {
    case 0:
        DecompressAndCopyTileDataToVram(1, sHallOfFame_Gfx, 0, 0, 0);
        break;
    case 1:
        if (FreeTempTileDataBuffersIfPossible())
            return TRUE;
        break;
    case 2:
        FillBgTilemapBufferRect_Palette0(1, 1, 0, 0, 32, 2);
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 3, 32, 11);
        FillBgTilemapBufferRect_Palette0(1, 1, 0, 14, 32, 6);
        FillBgTilemapBufferRect_Palette0(3, 2, 0, 0, 32, 32);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(3);
        break;
    case 3:
        InitStandardTextBoxWindows();
        InitTextBoxGfxAndPrinters();
        break;
    case 4:
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_HOF);
        ShowBg(0);
        ShowBg(1);
        ShowBg(3);
        sHofGfxPtr->state = 0;
        return FALSE;
    }
    sHofGfxPtr->state++;
    return TRUE;
}

// The induction's set-up; TRUE once done.
static bool8 InitHallOfFameScreen(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        ClearVramOamPltt_LoadHofPal();
        sHofGfxPtr = (HofGfx *)AllocZeroed(sizeof(HofGfx));
        if (sHofGfxPtr == nullptr)
        {
            // Without its record the screen cannot be shown: on to the credits.
            SetWarpsToRollCredits();
            return FALSE;
        }
        gHelpSystemEnabled = FALSE;
        break;
    case 1:
        HofInit_ResetGpuBuffersAndLoadConfettiGfx();
        break;
    case 2:
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_HOF);
        SetGpuReg(REG_OFFSET_BLDALPHA, BLDALPHA_HOF);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        Hof_InitBgs();
        sHofGfxPtr->state = 0;
        break;
    case 3:
        if (DrawHofBackground())
            return FALSE;
        SetVBlankCallback(VBlankCB_HofIdle);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        break;
    case 4:
        UpdatePaletteFade();
        if (gPaletteFade.active)
            return FALSE;
        SetMainCallback2(CB2_HofIdle);
        PlayBGM(HOF_MUSIC);
        return TRUE;
    }
    gMain.state++;
    return FALSE;
}

// --- The induction ---

#define tDisplayedCritterId data[1]
#define tCritterCount data[2]
#define tFrameCount data[3]
#define tPlayerSpriteID data[4]
#define tCritterSpriteIds(i) data[5 + (i)]

static void Task_Hof_InitTeamSaveData(u8 taskId);
static void Task_Hof_TrySaveData(u8 taskId);
static void Task_Hof_DelayAfterSave(u8 taskId);
static void Task_Hof_DisplayCritter(u8 taskId);
static void Task_Hof_PlayCritterCryAndPrintInfo(u8 taskId);
static void Task_Hof_TryDisplayAnotherCritter(u8 taskId);
static void Task_Hof_PaletteFadeAndPrintWelcomeText(u8 taskId);
static void Task_Hof_ApplauseAndConfetti(u8 taskId);
static void Task_Hof_WaitBorderFadeAway(u8 taskId);
static void Task_Hof_SpawnPlayerPic(u8 taskId);
static void Task_Hof_WaitAndPrintPlayerInfo(u8 taskId);
static void Task_Hof_ExitOnKeyPressed(u8 taskId);
static void Task_Hof_HandlePaletteOnExit(u8 taskId);
static void Task_Hof_HandleExit(u8 taskId);

void CB2_DoHallOfFameScreen(void)
{
    if (!InitHallOfFameScreen())
        return;
    sHofCritterPtr = (u8 *)AllocZeroed(HOF_TEAM_SIZE);
    u8 taskId = sHofCritterPtr != nullptr ? CreateTask(Task_Hof_InitCritterData, 0) : TASK_NONE;
    if (taskId == TASK_NONE)
        SetWarpsToRollCredits();
}

void Task_Hof_InitCritterData(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tCritterCount = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        HallofFameCritter *critter = &sShownTeam[i];
        memset(critter, 0, sizeof(*critter));
        critter->nick[0] = EOS;
        if (!GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr))
            continue;
        critter->species = (u16)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        critter->tid = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_OT_ID, nullptr);
        critter->personality = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_PERSONALITY, nullptr);
        critter->lvl = (u8)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_LEVEL, nullptr);
        // An egg's name is the game's text for eggs, which may be longer
        // than a nickname: room for the longest, the first ten kept.
        u8 nick[CRITTER_TEXT_CAPACITY];
        memset(nick, EOS, sizeof(nick));
        GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_NICKNAME, nick);
        memcpy(critter->nick, nick, 10);
        tCritterCount++;
    }
    sSelectedPaletteIndices = 0;
    tDisplayedCritterId = 0;
    tPlayerSpriteID = SPRITE_SLOT_NONE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        tCritterSpriteIds(i) = SPRITE_SLOT_NONE;
    gTasks[taskId].func = Task_Hof_InitTeamSaveData;
}

static void PrintDialogue(const u8 *text)
{
    static const u8 kColors[3] = {1, 2, 3};
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    DrawDialogueFrame(0, FALSE);
    AddTextPrinterParameterized3(0, HOF_FONT, 0, 1, kColors, 0, text);
    CopyWindowToVram(0, COPYWIN_FULL);
}

static void Task_Hof_InitTeamSaveData(u8 taskId)
{
    SaveQuestLogData();
    if (!gHasHallOfFameRecords || LoadGameSave(SAVE_HALL_OF_FAME) != SAVE_STATUS_OK)
        memset(gDecompressionBuffer, 0, HOF_SECTION_SIZE);
    u8 index = HofMakeRoomForTeam(gDecompressionBuffer);
    HallofFameTeam team;
    memcpy(team.critter, sShownTeam, sizeof(team.critter));
    HofWriteTeam(gDecompressionBuffer, index, &team);
    if (sHofCritterPtr != nullptr)
        memcpy(sHofCritterPtr, &gDecompressionBuffer[index * HOF_TEAM_SIZE], HOF_TEAM_SIZE);
    PrintDialogue(gText_SavingDontTurnOffThePower2);
    gTasks[taskId].func = Task_Hof_TrySaveData;
}

static void Task_Hof_TrySaveData(u8 taskId)
{
    TrySavingData(SAVE_HALL_OF_FAME);
    PlaySE(HOF_SE_SAVE);
    gTasks[taskId].tFrameCount = 32;
    gTasks[taskId].func = Task_Hof_DelayAfterSave;
}

static void Task_Hof_DelayAfterSave(u8 taskId)
{
    if (gTasks[taskId].tFrameCount != 0)
    {
        gTasks[taskId].tFrameCount--;
        return;
    }
    gTasks[taskId].func = Task_Hof_DisplayCritter;
}

static const s16 *CritterPositions(s16 count, u8 i)
{
    return count > 3 ? sHallOfFame_CritterFullTeamPositions[i] : sHallOfFame_CritterHalfTeamPositions[i];
}

#define sDestX data[1]
#define sDestY data[2]

static void SpriteCB_EndGetOnScreen(Sprite *sprite)
{
    (void)sprite;
}

static s16 StepToward(s16 at, s16 dest, s16 step)
{
    if (at < dest)
        return at + step > dest ? dest : at + step;
    if (at > dest)
        return at - step < dest ? dest : at - step;
    return at;
}

static void SpriteCB_GetOnScreen(Sprite *sprite)
{
    sprite->x = StepToward(sprite->x, sprite->sDestX, 15);
    sprite->y = StepToward(sprite->y, sprite->sDestY, 10);
    if (sprite->x == sprite->sDestX && sprite->y == sprite->sDestY)
    {
        sprite->data[0] = 1;
        sprite->callback = SpriteCB_EndGetOnScreen;
    }
}

static bool8 ValidSprite(s16 id)
{
    return id >= 0 && id < MAX_SPRITES;
}

static void Task_Hof_DisplayCritter(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 i = (u8)tDisplayedCritterId;
    const HallofFameCritter *critter = &sShownTeam[i];
    const s16 *pos = CritterPositions(tCritterCount, i);
    u16 spriteId = CreateCritterPicSprite_HandleQuadrix(critter->species, critter->tid, critter->personality, TRUE,
                                                        pos[0], pos[1], i, SPRITE_TAG_NONE);
    if (ValidSprite(spriteId))
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->oam.priority = 1;
        sprite->sDestX = pos[2];
        sprite->sDestY = pos[3];
        sprite->data[0] = 0;
        sprite->callback = SpriteCB_GetOnScreen;
        tCritterSpriteIds(i) = (s16)spriteId;
    }
    else
    {
        tCritterSpriteIds(i) = SPRITE_SLOT_NONE;
    }
    ClearDialogWindowAndFrame(0, TRUE);
    gTasks[taskId].func = Task_Hof_PlayCritterCryAndPrintInfo;
}

static void Task_Hof_PlayCritterCryAndPrintInfo(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 i = (u8)tDisplayedCritterId;
    s16 spriteId = tCritterSpriteIds(i);
    if (ValidSprite(spriteId) && gSprites[spriteId].callback == SpriteCB_GetOnScreen)
        return;
    const HallofFameCritter *critter = &sShownTeam[i];
    if (critter->species != SPECIES_EGG)
        PlayCry_Normal(critter->species, 0);
    HallOfFame_PrintCritterInfo(critter, 0, 14);
    tFrameCount = 120;
    gTasks[taskId].func = Task_Hof_TryDisplayAnotherCritter;
}

static u32 SpritePaletteBit(s16 spriteId)
{
    return ValidSprite(spriteId) ? 1u << (16 + gSprites[spriteId].oam.paletteNum) : 0;
}

static void Task_Hof_TryDisplayAnotherCritter(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tFrameCount != 0)
    {
        tFrameCount--;
        return;
    }
    u8 i = (u8)tDisplayedCritterId;
    sSelectedPaletteIndices |= SpritePaletteBit(tCritterSpriteIds(i));
    if (i <= 4 && sShownTeam[i + 1].species != 0)
    {
        tDisplayedCritterId++;
        BeginNormalPaletteFade(sSelectedPaletteIndices, 0, 12, 12, HOF_SHOWN_BLEND);
        if (ValidSprite(tCritterSpriteIds(i)))
            gSprites[tCritterSpriteIds(i)].oam.priority = 1;
        gTasks[taskId].func = Task_Hof_DisplayCritter;
        return;
    }
    gTasks[taskId].func = Task_Hof_PaletteFadeAndPrintWelcomeText;
}

static void SetCritterPriorities(s16 *data, u8 priority)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (ValidSprite(tCritterSpriteIds(i)))
            gSprites[tCritterSpriteIds(i)].oam.priority = priority;
}

static void Task_Hof_PaletteFadeAndPrintWelcomeText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    BeginNormalPaletteFade(PALETTES_OBJECTS, 0, 0, 0, RGB_BLACK);
    SetCritterPriorities(data, 0);
    HallOfFame_PrintWelcomeText(0, 15);
    PlaySE(HOF_SE_APPLAUSE);
    tFrameCount = 400;
    gTasks[taskId].func = Task_Hof_ApplauseAndConfetti;
}

#define sSineIndex data[0]
#define sExtraY data[1]

static void SpriteCB_Confetti(Sprite *sprite)
{
    if (sprite->y2 > 120)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->y2 += sprite->sExtraY + 1;
    s32 swing = gSineTable[sprite->sSineIndex & 0xFF] * (s32)((Random() & 3) + 8);
    sprite->x2 = (s16)(swing / 256);
    sprite->sSineIndex += 4;
}

static bool8 Hof_SpawnConfetti(void)
{
    s16 x = (s16)(Random() % 240);
    s16 y = (s16) - (Random() % 8);
    u8 spriteId = CreateSprite(&sSpriteTemplate_Confetti, x, y, 0);
    if (spriteId == SPRITE_NONE)
        return FALSE;
    Sprite *sprite = &gSprites[spriteId];
    StartSpriteAnim(sprite, (u8)(Random() % HOF_CONFETTI_ANIMS));
    sprite->sExtraY = (Random() & 3) == 0 ? 1 : 0;
    return TRUE;
}

static void Task_Hof_ApplauseAndConfetti(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tFrameCount != 0)
    {
        tFrameCount--;
        if ((tFrameCount & 3) == 0 && tFrameCount > 110)
            Hof_SpawnConfetti();
        return;
    }
    SetCritterPriorities(data, 1);
    BeginNormalPaletteFade(sSelectedPaletteIndices, 0, 12, 12, HOF_SHOWN_BLEND);
    FillWindowPixelBuffer(0, PIXEL_FILL(0));
    CopyWindowToVram(0, COPYWIN_FULL);
    tFrameCount = 7;
    gTasks[taskId].func = Task_Hof_WaitBorderFadeAway;
}

static void Task_Hof_WaitBorderFadeAway(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tFrameCount <= 15)
    {
        tFrameCount++;
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(tFrameCount * 256));
        return;
    }
    gTasks[taskId].func = Task_Hof_SpawnPlayerPic;
}

static void Task_Hof_SpawnPlayerPic(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_HOF);
    ShowBg(0);
    ShowBg(1);
    ShowBg(3);
    u16 spriteId = CreateTrainerPicSprite(PlayerGenderToFrontTrainerPicId(gSaveBlock2Ptr->playerGender, TRUE), TRUE,
                                          120, 72, 6, SPRITE_TAG_NONE);
    tPlayerSpriteID = ValidSprite(spriteId) ? (s16)spriteId : SPRITE_SLOT_NONE;
    AddWindow(sHofWindowTemplate);
    LoadStdWindowFrameGfx();
    tFrameCount = 120;
    gTasks[taskId].func = Task_Hof_WaitAndPrintPlayerInfo;
}

static void Task_Hof_WaitAndPrintPlayerInfo(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tFrameCount != 0)
    {
        tFrameCount--;
        return;
    }
    if (ValidSprite(tPlayerSpriteID) && gSprites[tPlayerSpriteID].x != 192)
    {
        gSprites[tPlayerSpriteID].x++;
        return;
    }
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    HallOfFame_PrintPlayerInfo(1, 2);
    PrintDialogue(gText_LeagueChamp);
    gTasks[taskId].func = Task_Hof_ExitOnKeyPressed;
}

static void Task_Hof_ExitOnKeyPressed(u8 taskId)
{
    if (gMain.newKeys & A_BUTTON)
    {
        FadeOutBGM(4);
        gTasks[taskId].func = Task_Hof_HandlePaletteOnExit;
    }
}

static void Task_Hof_HandlePaletteOnExit(u8 taskId)
{
    memcpy(gPlttBufferUnfaded, gPlttBufferFaded, PLTT_SIZE);
    BeginNormalPaletteFade(PALETTES_ALL, 8, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_Hof_HandleExit;
}

static void HofFreeScreen(s16 *critterSprites, s16 playerSprite)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (ValidSprite(critterSprites[i]))
            FreeAndDestroyCritterPicSprite((u16)critterSprites[i]);
    if (ValidSprite(playerSprite))
        FreeAndDestroyTrainerPicSprite((u16)playerSprite);
    HideBg(0);
    HideBg(1);
    HideBg(3);
    FreeAllWindowBuffers();
    UnsetBgTilemapBuffer(1);
    UnsetBgTilemapBuffer(3);
    ResetBgsAndClearDma3BusyFlags(FALSE);
}

static void Task_Hof_HandleExit(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    s16 *data = gTasks[taskId].data;
    HofFreeScreen(&tCritterSpriteIds(0), tPlayerSpriteID);
    DestroyTask(taskId);
    Free(sHofGfxPtr);
    sHofGfxPtr = nullptr;
    Free(sHofCritterPtr);
    sHofCritterPtr = nullptr;
    SetWarpsToRollCredits();
}

void SetWarpsToRollCredits(void)
{
    VarSet(HOF_CREDITS_VAR, 1);
    FlagSet(HOF_FLAG_NO_MAP_NAME);
    gDisableMapMusicChangeOnMapLoad = 2;
    SetWarpDestination(3, 9, -1, 11, 6);
    DoWarp();
    ResetInitialPlayerAvatarState();
}

// --- Texts ---

static u8 *WriteChar(u8 *p, u8 c)
{
    *p++ = c;
    *p = EOS;
    return p;
}

void HallOfFame_PrintWelcomeText(u8 unused1, u8 unused2)
{
    (void)unused1;
    (void)unused2;
    FillWindowPixelBuffer(0, PIXEL_FILL(0));
    PutWindowTilemap(0);
    s32 width = GetStringWidth(HOF_FONT, gText_WelcomeToHOF, 0);
    s32 x = (208 - width) / 2;
    AddTextPrinterParameterized3(0, HOF_FONT, (u8)(x < 0 ? 0 : x), 1, sHofTextColors[0], 0, gText_WelcomeToHOF);
    CopyWindowToVram(0, COPYWIN_FULL);
}

static u8 ClampX(s32 x)
{
    return (u8)(x < 0 ? 0 : (x > 255 ? 255 : x));
}

// A text of the game data copied with an end byte into a buffer with
// `room` bytes left; answers the end byte's place.
static u8 *CopyTextBounded(u8 *dest, u32 room, const u8 *src, u32 srcCapacity)
{
    u32 n = 0;
    while (n + 1 < room && n < srcCapacity && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    dest[n] = EOS;
    return dest + n;
}

void HofBuildCritterTexts(const HallofFameCritter *critter, HofCritterTexts *texts)
{
    // A full ten-letter nickname has no end byte of its own.
    memcpy(texts->nick, critter->nick, CRITTER_NAME_LENGTH);
    texts->nick[CRITTER_NAME_LENGTH] = EOS;
    u8 *numberEnd = texts->number + sizeof(texts->number);
    u8 *p = CopyTextBounded(texts->number, sizeof(texts->number) - 3, gText_Number, HOF_TEXT_CAPACITY);
    u16 dexNum = critter->species < NUM_SPECIES_NAMES ? SpeciesToCritterdexNum(critter->species) : 0;
    if (dexNum != 0xFFFF && dexNum != 0 && dexNum <= 999)
    {
        ConvertIntToDecimalStringN(p, dexNum, STR_CONV_MODE_LEADING_ZEROS, 3);
    }
    else
    {
        for (int k = 0; k < 3 && p + 1 < numberEnd; k++)
            p = WriteChar(p, CHAR_NO_NUMBER);
    }
    p = WriteChar(texts->species, CHAR_SLASH_LIKE);
    if (critter->species < NUM_SPECIES_NAMES)
        p = CopyTextBounded(p, sizeof(texts->species) - 2, gSpeciesNames[critter->species], sizeof(SpeciesName));
    u8 gender = GetGenderFromSpeciesAndPersonality(critter->species, critter->personality);
    u8 sign = CHAR_SPACE;
    if (critter->species != SPECIES_ALWAYS_BLANK_1 && critter->species != SPECIES_ALWAYS_BLANK_2)
    {
        if (gender == CRITTER_MALE)
            sign = CHAR_MALE_SIGN;
        else if (gender == CRITTER_FEMALE)
            sign = CHAR_FEMALE_SIGN;
    }
    WriteChar(p, sign);
    p = CopyTextBounded(texts->level, sizeof(texts->level) - 3, gText_Level, HOF_TEXT_CAPACITY);
    ConvertIntToDecimalStringN(p, critter->lvl, STR_CONV_MODE_LEFT_ALIGN, 3);
    p = CopyTextBounded(texts->id, sizeof(texts->id) - 5, gText_IDNumber, HOF_TEXT_CAPACITY);
    ConvertIntToDecimalStringN(p, (u16)critter->tid, STR_CONV_MODE_LEADING_ZEROS, 5);
}

void HallOfFame_PrintCritterInfo(const HallofFameCritter *critter, u8 unused1, u8 unused2)
{
    (void)unused1;
    (void)unused2;
    HofCritterTexts texts;
    HofBuildCritterTexts(critter, &texts);
    const u8 *colors = sHofTextColors[0];
    FillWindowPixelBuffer(0, PIXEL_FILL(1));
    PutWindowTilemap(0);
    if (critter->species == SPECIES_EGG)
    {
        s32 width = GetStringWidth(HOF_FONT, texts.nick, 0);
        AddTextPrinterParameterized3(0, HOF_FONT, ClampX(128 - width / 2), 1, colors, 0, texts.nick);
        CopyWindowToVram(0, COPYWIN_FULL);
        return;
    }
    AddTextPrinterParameterized3(0, HOF_FONT, 16, 1, colors, 0, texts.number);
    s32 width = GetStringWidth(HOF_FONT, texts.nick, GetFontAttribute(HOF_FONT, FONTATTR_LETTER_SPACING));
    AddTextPrinterParameterized3(0, HOF_FONT, ClampX(128 - width), 1, colors, 0, texts.nick);
    AddTextPrinterParameterized3(0, HOF_FONT, 128, 1, colors, 0, texts.species);
    AddTextPrinterParameterized3(0, HOF_FONT, 32, 17, colors, 0, texts.level);
    AddTextPrinterParameterized3(0, HOF_FONT, 96, 17, colors, 0, texts.id);
    CopyWindowToVram(0, COPYWIN_FULL);
}

void HofFormatPlayTime(u16 hours, u8 minutes, u8 *out)
{
    u8 digits[3] = {(u8)(hours / 100 % 10), (u8)(hours / 10 % 10), (u8)(hours % 10)};
    bool8 leading = TRUE;
    for (int i = 0; i < 3; i++)
    {
        if (leading && i < 2 && digits[i] == 0)
        {
            *out++ = CHAR_SPACE;
            continue;
        }
        leading = FALSE;
        *out++ = (u8)(CHAR_0 + digits[i]);
    }
    *out++ = CHAR_COLON_LIKE;
    *out++ = (u8)(CHAR_0 + minutes / 10 % 10);
    *out++ = (u8)(CHAR_0 + minutes % 10);
    *out = EOS;
}

void HallOfFame_PrintPlayerInfo(u8 unused1, u8 unused2)
{
    (void)unused1;
    (void)unused2;
    const u8 *colors = sHofTextColors[1];
    u8 text[20];
    FillWindowPixelBuffer(1, PIXEL_FILL(1));
    PutWindowTilemap(1);
    DrawStdFrameWithCustomTileAndPalette(1, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
    AddTextPrinterParameterized3(1, HOF_FONT, 4, 3, colors, 0, gText_Name);
    s32 width = GetStringWidth(HOF_FONT, gSaveBlock2Ptr->playerName, 0);
    AddTextPrinterParameterized3(1, HOF_FONT, ClampX(130 - width), 3, colors, 0, gSaveBlock2Ptr->playerName);
    AddTextPrinterParameterized3(1, HOF_FONT, 4, 18, colors, 0, gText_IDNumber);
    u16 trainerId = (u16)(gSaveBlock2Ptr->playerTrainerId[0] | (gSaveBlock2Ptr->playerTrainerId[1] << 8));
    ConvertIntToDecimalStringN(text, trainerId, STR_CONV_MODE_LEADING_ZEROS, 5);
    AddTextPrinterParameterized3(1, HOF_FONT, 100, 18, colors, 0, text);
    AddTextPrinterParameterized3(1, HOF_FONT, 4, 32, colors, 0, gText_MainMenuTime);
    HofFormatPlayTime(gSaveBlock2Ptr->playTimeHours, gSaveBlock2Ptr->playTimeMinutes, text);
    AddTextPrinterParameterized3(1, HOF_FONT, 94, 32, colors, 0, text);
    CopyWindowToVram(1, COPYWIN_FULL);
}

// --- The viewer ---

#define tCurrTeamNo data[0]
#define tCurrPageNo data[1]
#define tCurrCritterId data[2]
#define tCritterNo data[4]

static void Task_HofPC_DrawSpritesPrintText(u8 taskId);
static void Task_HofPC_PrintCritterInfo(u8 taskId);
static void Task_HofPC_HandleInput(u8 taskId);
static void Task_HofPC_HandlePaletteOnExit(u8 taskId);
static void Task_HofPC_HandleExit(u8 taskId);
static void Task_HofPC_PrintDataIsCorrupted(u8 taskId);
static void Task_HofPC_ExitOnButtonPress(u8 taskId);

void CB2_InitHofPC(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        ClearVramOamPltt_LoadHofPal();
        sHofGfxPtr = (HofGfx *)AllocZeroed(sizeof(HofGfx));
        if (sHofGfxPtr == nullptr)
        {
            SetMainCallback2(ReturnFromHallOfFamePC);
            return;
        }
        break;
    case 1:
        HofInit_ResetGpuBuffersAndLoadConfettiGfx();
        break;
    case 2:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        Hof_InitBgs();
        sHofGfxPtr->state = 0;
        break;
    case 3:
        if (DrawHofBackground())
            return;
        BeginPCScreenEffect_TurnOn(0, 0, 0);
        SetVBlankCallback(VBlankCB_HofIdle);
        break;
    case 4:
        RunTasks();
        AnimateSprites();
        BuildOamBuffer();
        UpdatePaletteFade();
        if (IsPCScreenEffectRunning_TurnOn())
            return;
        break;
    case 5:
    {
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_HOF);
        SetGpuReg(REG_OFFSET_BLDALPHA, BLDALPHA_HOF);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        sHofCritterPtr = (u8 *)AllocZeroed(HOF_SECTION_SIZE);
        u8 taskId = sHofCritterPtr != nullptr ? CreateTask(Task_HofPC_CopySaveData, 0) : TASK_NONE;
        if (taskId == TASK_NONE)
        {
            SetMainCallback2(ReturnFromHallOfFamePC);
            return;
        }
        SetMainCallback2(CB2_HofIdle);
        return;
    }
    }
    gMain.state++;
}

void Task_HofPC_CopySaveData(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    CreateTopBarWindowLoadPalette(0, 30, 0, 12, TOP_BAR_TILE);
    if (LoadGameSave(SAVE_HALL_OF_FAME) != SAVE_STATUS_OK)
    {
        gTasks[taskId].func = Task_HofPC_PrintDataIsCorrupted;
        return;
    }
    memcpy(sHofCritterPtr, gDecompressionBuffer, HOF_SECTION_SIZE);
    s16 newest = HofNewestTeam(sHofCritterPtr);
    tCurrTeamNo = newest > 0 ? newest : 0;
    u32 entries = GetGameStat(HOF_GAME_STAT_ENTERED);
    tCurrPageNo = (s16)(entries > 999 ? 999 : entries);
    gTasks[taskId].func = Task_HofPC_DrawSpritesPrintText;
}

static void Task_HofPC_DrawSpritesPrintText(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    HallofFameTeam team;
    HofReadTeam(sHofCritterPtr, (u8)tCurrTeamNo, &team);
    memcpy(sShownTeam, team.critter, sizeof(sShownTeam));
    sSelectedPaletteIndices = 0;
    tCurrCritterId = 0;
    tCritterNo = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (sShownTeam[i].species != 0)
            tCritterNo++;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        const HallofFameCritter *critter = &sShownTeam[i];
        tCritterSpriteIds(i) = SPRITE_SLOT_NONE;
        if (critter->species == 0)
            continue;
        const s16 *pos = CritterPositions(tCritterNo, i);
        u16 spriteId = CreateCritterPicSprite_HandleQuadrix(critter->species, critter->tid, critter->personality,
                                                            TRUE, pos[2], pos[3], i, SPRITE_TAG_NONE);
        if (ValidSprite(spriteId))
        {
            gSprites[spriteId].oam.priority = 1;
            tCritterSpriteIds(i) = (s16)spriteId;
        }
    }
    BlendPalettes(PALETTES_OBJECTS, 12, HOF_SHOWN_BLEND);
    ConvertIntToDecimalStringN(gStringVar1, (u16)tCurrPageNo, STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_HOFNumber);
    if (tCurrTeamNo > 0)
        TopBarWindowPrintTwoStrings(gStringVar4, gText_UPDOWNPick_ABUTTONNext_BBUTTONBack, FALSE, 0, TRUE);
    else
        TopBarWindowPrintTwoStrings(gStringVar4, gText_UPDOWNPick_ABUTTONBBUTTONCancel, FALSE, 0, TRUE);
    gTasks[taskId].func = Task_HofPC_PrintCritterInfo;
}

static void Task_HofPC_PrintCritterInfo(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (ValidSprite(tCritterSpriteIds(i)))
            gSprites[tCritterSpriteIds(i)].oam.priority = 1;
    u8 selected = (u8)tCurrCritterId;
    if (selected >= PARTY_SIZE)
        selected = 0;
    s16 spriteId = tCritterSpriteIds(selected);
    if (ValidSprite(spriteId))
        gSprites[spriteId].oam.priority = 0;
    sSelectedPaletteIndices = PALETTES_OBJECTS & ~SpritePaletteBit(spriteId);
    BlendPalettesUnfaded(sSelectedPaletteIndices, 12, HOF_SHOWN_BLEND);
    const HallofFameCritter *critter = &sShownTeam[selected];
    if (critter->species != SPECIES_EGG && critter->species != 0)
    {
        StopCryAndClearCrySongs();
        PlayCry_Normal(critter->species, 0);
    }
    // An empty record shows no creature and no data.
    if (critter->species != 0)
        HallOfFame_PrintCritterInfo(critter, 0, 14);
    gTasks[taskId].func = Task_HofPC_HandleInput;
}

static void HofPC_DestroyCritterSprites(s16 *data)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (ValidSprite(tCritterSpriteIds(i)))
            FreeAndDestroyCritterPicSprite((u16)tCritterSpriteIds(i));
        tCritterSpriteIds(i) = SPRITE_SLOT_NONE;
    }
}

static void HofPC_Leave(u8 taskId)
{
    if (IsCryPlaying())
    {
        StopCryAndClearCrySongs();
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    }
    gTasks[taskId].func = Task_HofPC_HandlePaletteOnExit;
}

static void Task_HofPC_HandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gMain.newKeys & A_BUTTON)
    {
        if (tCurrTeamNo != 0)
        {
            tCurrTeamNo--;
            HofPC_DestroyCritterSprites(data);
            if (tCurrPageNo != 0)
                tCurrPageNo--;
            gTasks[taskId].func = Task_HofPC_DrawSpritesPrintText;
            return;
        }
        HofPC_Leave(taskId);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        HofPC_Leave(taskId);
    }
    else if ((gMain.newKeys & DPAD_UP) && tCurrCritterId > 0)
    {
        tCurrCritterId--;
        gTasks[taskId].func = Task_HofPC_PrintCritterInfo;
    }
    else if ((gMain.newKeys & DPAD_DOWN) && tCurrCritterId < tCritterNo - 1)
    {
        tCurrCritterId++;
        gTasks[taskId].func = Task_HofPC_PrintCritterInfo;
    }
}

static void Task_HofPC_HandlePaletteOnExit(u8 taskId)
{
    memcpy(gPlttBufferUnfaded, gPlttBufferFaded, PLTT_SIZE);
    BeginPCScreenEffect_TurnOff(0, 0, 0);
    gTasks[taskId].func = Task_HofPC_HandleExit;
}

static void Task_HofPC_HandleExit(u8 taskId)
{
    if (IsPCScreenEffectRunning_TurnOff())
        return;
    s16 *data = gTasks[taskId].data;
    HofPC_DestroyCritterSprites(data);
    HideBg(0);
    HideBg(1);
    HideBg(3);
    DestroyTopBarWindow();
    FreeAllWindowBuffers();
    UnsetBgTilemapBuffer(1);
    UnsetBgTilemapBuffer(3);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    DestroyTask(taskId);
    Free(sHofGfxPtr);
    sHofGfxPtr = nullptr;
    Free(sHofCritterPtr);
    sHofCritterPtr = nullptr;
    SetMainCallback2(ReturnFromHallOfFamePC);
}

static void Task_HofPC_PrintDataIsCorrupted(u8 taskId)
{
    TopBarWindowPrintString(gText_ABUTTONExit, 8, TRUE);
    PrintDialogue(gText_HOFCorrupted);
    gTasks[taskId].func = Task_HofPC_ExitOnButtonPress;
}

static void Task_HofPC_ExitOnButtonPress(u8 taskId)
{
    if (gMain.newKeys & A_BUTTON)
        gTasks[taskId].func = Task_HofPC_HandlePaletteOnExit;
}
