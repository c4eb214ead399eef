// The evolution scenes: the normal scene on the battle background and the
// trade scene over the trade screen, the record change, the move learning
// dialogue with its trip to the summary screen, and the shell species that
// a split evolution leaves behind.
#include "critter/evolution_scene.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "critter/evolution_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

EvoInfo *sEvoStructPtr;
MainCallback gCB2_AfterEvolution;

PC_ASSET_DATA(u8, gText_CrtrIsEvolving, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CongratsCrtrEvolved, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrStoppedEvolving, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EllipsisQuestionMark, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CommunicationStandby5, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EmptyString3, EVO_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_HuskerJapaneseName, CRITTER_NAME_LENGTH + 1);

#define SONG_EVOLUTION_INTRO 263   // played as a sound effect
#define SONG_EVOLUTION 264
#define SONG_EVOLVED 259
#define SE_EVOLUTION_CHANGE 27
#define GAME_STAT_EVOLVED 14
#define SPECIES_HUSKER_FROM 302
#define LANGUAGE_EGG_NAME 1
#define REGIONAL_INDEX_LAST_SPECIES 151
#define MOVE_ALREADY_KNOWN 0xFFFE
#define MOVE_SLOTS_FULL 0xFFFF
#define PRE_EVO_POSITION 1
#define POST_EVO_POSITION 3
#define PRE_EVO_PALETTE 1
#define POST_EVO_PALETTE 2
#define EVO_SPRITE_X 120
#define EVO_SPRITE_Y 64
#define EVO_SPRITE_SUBPRIORITY 30
#define EVO_DISPCNT 0x1F40   // all four layers, sprites, one-dimensional sprite tiles
#define TRADE_EVO_DISPCNT 0x1340
#define SAVED_PALETTE_START 32   // background palettes 2-4
#define CURSOR_BYTE 1            // bytes of gBattleCommunication
#define GFX_TASK_BYTE 2

// --- Helpers ---

static u16 PicEntry(u16 species)
{
    return species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
}

static bool8 GraphicsTaskActive(void)
{
    u8 id = gBattleCommunication[GFX_TASK_BYTE];
    return id < NUM_TASKS && gTasks[id].isActive;
}

static void StartGraphicsTask(u8 taskId)
{
    gBattleCommunication[GFX_TASK_BYTE] = taskId;
}

static void StopGraphicsTask(void)
{
    u8 id = gBattleCommunication[GFX_TASK_BYTE];
    if (id < NUM_TASKS)
        gTasks[id].data[tEvoStop] = TRUE;
}

static void ResetBattleScroll(void)
{
    gBattle_BG0_X = gBattle_BG0_Y = 0;
    gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = 0;
    gBattle_BG3_X = 256;
    gBattle_BG3_Y = 0;
}

// The picture of the species into the buffer of a battler position with the
// record's colours at a sprite palette, and its invisible sprite.
static u8 CreateEvoSprite(u16 species, u32 otId, u32 personality, u8 position, u8 palette)
{
    u16 entry = PicEntry(species);
    DecompressPicFromTable(&gCritterFrontPicTable[entry], gCritterSpritesGfxPtr->sprites[position], species);
    const u32 *pal = GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality);
    if (pal != nullptr)
        LoadCompressedPalette(pal, (u16)(OBJ_PLTT_OFFSET + palette * 16), 0x20);
    SetMultiuseSpriteTemplateToCritter(species, position);
    gMultiuseSpriteTemplate.affineAnims = gDummySpriteAffineAnimTable;
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, EVO_SPRITE_X, EVO_SPRITE_Y, EVO_SPRITE_SUBPRIORITY);
    gSprites[spriteId].callback = SpriteCallbackDummy_2;
    gSprites[spriteId].oam.paletteNum = palette;
    gSprites[spriteId].invisible = TRUE;
    return spriteId;
}

// The display part of the normal scene's set-up, also run on the way back
// from the summary screen.
static void InitEvolutionVideo(void)
{
    SetHBlankCallback(nullptr);
    SetVBlankCallback(nullptr);
    CpuFill32(0, gPcVram, PC_VRAM_SIZE);
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    for (u8 reg = REG_OFFSET_WIN0H; reg <= REG_OFFSET_WINOUT; reg = (u8)(reg + 2))
        SetGpuReg(reg, 0);
    ResetPaletteFade();
    ResetBattleScroll();
    gBattleTerrain = BATTLE_TERRAIN_PLAIN;
    InitBattleBgsVideo();
    LoadBattleTextboxAndBackground();
    ResetSpriteData();
}

static void ShowAllBgs(void)
{
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
        ShowBg(bg);
}

// The record's new species, stats, name and index entries.
static void SetCritterEvolved(Critter *critter, u16 preSpecies, u16 postSpecies)
{
    u32 species = postSpecies;
    SetCritterData(critter, CRITTER_FIELD_SPECIES, &species);
    CalculateCritterStats(critter);
    EvolutionRenameCritter(critter, preSpecies, postSpecies);
    u16 national = SpeciesToNationalCritterdexNum(postSpecies);
    GetSetCritterdexFlag(national, FLAG_SET_SEEN);
    GetSetCritterdexFlag(national, FLAG_SET_CAUGHT);
    IncrementGameStat(GAME_STAT_EVOLVED);
}

static void ExpandIntoStringVar4(const u8 *text)
{
    StringExpandPlaceholders(gStringVar4, text);
}

// The normal scene prints in the battle message box, the trade scene in
// the trade window.
static void PrintNormal(const u8 *text)
{
    BattlePutTextOnWindow(text, B_WIN_MSG);
}

static void PrintTrade(const u8 *text)
{
    DrawTextOnTradeWindow(0, text, 1);
}

static void PrintBattleString(const u8 *text, void (*print)(const u8 *))
{
    BattleStringExpandPlaceholdersToDisplayedString(text);
    print(gDisplayedStringBattle);
}

static bool8 TextAndSoundDone(void)
{
    return !IsTextPrinterActive(0) && !IsSEPlaying();
}

// The learning of a move starts: the nickname for the texts, the scan goes
// on from here. Answers the state to enter.
static u8 StartLearningMove(s16 *data, Critter *critter, u16 move, u8 replaceState, u8 learnedState)
{
    data[tLearnsFirstMove] = 0;
    data[tCanStop] = (s16)(data[tCanStop] | EVO_KEEP_MUSIC);
    data[tLearnMoveState] = 0;
    CopyCritterNickname(gBattleTextBuff1, critter);
    if (move == MOVE_SLOTS_FULL)
        return replaceState;
    if (move == MOVE_ALREADY_KNOWN)
        return (u8)data[tEvoState];
    return learnedState;
}

// The summary screen's answer: TRUE when the move was replaced; *hm is set
// when the slot holds a move that cannot be forgotten.
static bool8 ReplaceChosenMove(Critter *critter, bool8 *giveUp, bool8 *hm)
{
    u8 slot = GetMoveSlotToReplace();
    *giveUp = slot >= SUMMARY_MOVE_SLOT_CANCEL;
    *hm = FALSE;
    if (*giveUp)
        return FALSE;
    u16 oldMove = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
    if (IsHMMove2(oldMove))
    {
        *hm = TRUE;
        return FALSE;
    }
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_BUFF_MOVE;
    gBattleTextBuff2[2] = (u8)oldMove;
    gBattleTextBuff2[3] = (u8)(oldMove >> 8);
    gBattleTextBuff2[4] = B_BUFF_EOS;
    RemoveCritterPPBonus(critter, slot);
    SetCritterMoveSlot(critter, gMoveToLearn, slot);
    return TRUE;
}

// A scene that cannot get its memory ends at once, the record unchanged.
static void EndWithoutScene(void)
{
    Free(sEvoStructPtr);
    sEvoStructPtr = nullptr;
    SetMainCallback2(gCB2_AfterEvolution);
}

// --- Entry ---

void BeginEvolutionScene(Critter *critter, u16 postEvoSpecies, u8 canStopEvo, u8 partyId)
{
    (void)critter;
    u8 taskId = CreateTask(Task_BeginEvolutionScene, 0);
    if (taskId < NUM_TASKS)
    {
        gTasks[taskId].data[0] = 0;
        gTasks[taskId].data[tPostEvoSpecies] = (s16)postEvoSpecies;
        gTasks[taskId].data[tCanStop] = canStopEvo;
        gTasks[taskId].data[tPartyId] = partyId;
    }
    SetMainCallback2(CB2_BeginEvolutionScene);
}

void Task_BeginEvolutionScene(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[0] == 0)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        data[0]++;
    }
    else if (!gPaletteFade.active)
    {
        u16 post = (u16)data[tPostEvoSpecies];
        u8 canStop = (u8)data[tCanStop];
        u8 partyId = (u8)data[tPartyId];
        DestroyTask(taskId);
        EvolutionScene(&gPlayerParty[partyId < PARTY_SIZE ? partyId : 0], post, canStop, partyId);
    }
}

void EvolutionScene(Critter *critter, u16 postEvoSpecies, u8 canStopEvo, u8 partyId)
{
    InitEvolutionVideo();
    ScanlineEffect_Stop();
    ResetTasks();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;

    sEvoStructPtr = (EvoInfo *)AllocZeroed(sizeof(EvoInfo));
    AllocateCritterSpritesGfx();
    if (sEvoStructPtr == nullptr || gCritterSpritesGfxPtr == nullptr || partyId >= PARTY_SIZE)
    {
        FreeCritterSpritesGfx();
        EndWithoutScene();
        return;
    }

    CopyCritterNickname(gStringVar1, critter);
    GetSpeciesName(gStringVar2, postEvoSpecies);

    u16 currSpecies = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    sEvoStructPtr->preEvoSpriteId = CreateEvoSprite(currSpecies, otId, personality, PRE_EVO_POSITION, PRE_EVO_PALETTE);
    sEvoStructPtr->postEvoSpriteId =
        CreateEvoSprite(postEvoSpecies, otId, personality, POST_EVO_POSITION, POST_EVO_PALETTE);

    LoadEvoSparkleSpriteAndPal();

    u8 taskId = CreateTask(Task_EvolutionScene, 0);
    sEvoStructPtr->evoTaskId = taskId;
    s16 *data = gTasks[taskId].data;
    data[tEvoState] = EVOSTATE_FADE_IN;
    data[tPreEvoSpecies] = (s16)currSpecies;
    data[tPostEvoSpecies] = (s16)postEvoSpecies;
    data[tCanStop] = canStopEvo;
    data[tLearnsFirstMove] = TRUE;
    data[tEvoWasStopped] = FALSE;
    data[tPartyId] = partyId;

    memcpy(sEvoStructPtr->savedPalette, &gPlttBufferUnfaded[SAVED_PALETTE_START], sizeof(sEvoStructPtr->savedPalette));

    SetGpuReg(REG_OFFSET_DISPCNT, EVO_DISPCNT);
    SetHBlankCallback(EvoDummyFunc);
    SetVBlankCallback(VBlankCB_EvolutionScene);
    sq4MPlayAllStop();
    HelpSystem_Disable();
    SetMainCallback2(CB2_EvolutionSceneUpdate);
}

void TradeEvolutionScene(Critter *critter, u16 postEvoSpecies, u8 preEvoSpriteId, u8 partyId)
{
    CopyCritterNickname(gStringVar1, critter);
    GetSpeciesName(gStringVar2, postEvoSpecies);
    gAffineAnimsDisabled = TRUE;

    sEvoStructPtr = (EvoInfo *)AllocZeroed(sizeof(EvoInfo));
    if (sEvoStructPtr == nullptr || gCritterSpritesGfxPtr == nullptr || partyId >= PARTY_SIZE)
    {
        EndWithoutScene();
        return;
    }
    sEvoStructPtr->preEvoSpriteId = preEvoSpriteId;

    u16 currSpecies = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    sEvoStructPtr->postEvoSpriteId =
        CreateEvoSprite(postEvoSpecies, otId, personality, PRE_EVO_POSITION, POST_EVO_PALETTE);

    LoadEvoSparkleSpriteAndPal();

    u8 taskId = CreateTask(Task_TradeEvolutionScene, 0);
    if (taskId >= NUM_TASKS)
    {
        EndWithoutScene();
        return;
    }
    sEvoStructPtr->evoTaskId = taskId;
    s16 *data = gTasks[taskId].data;
    data[tEvoState] = T_EVOSTATE_INTRO_MSG;
    data[tPreEvoSpecies] = (s16)currSpecies;
    data[tPostEvoSpecies] = (s16)postEvoSpecies;
    data[tLearnsFirstMove] = TRUE;
    data[tEvoWasStopped] = FALSE;
    data[tPartyId] = partyId;

    ResetBattleScroll();
    gTextFlags.useAlternateDownArrow = TRUE;
    SetVBlankCallback(VBlankCB_TradeEvolutionScene);
    SetMainCallback2(CB2_TradeEvolutionSceneUpdate);
}

// --- Frame callbacks ---

void CB2_BeginEvolutionScene(void)
{
    UpdatePaletteFade();
    RunTasks();
}

void CB2_EvolutionSceneUpdate(void)
{
    AnimateSprites();
    BuildOamBuffer();
    RunTextPrinters();
    UpdatePaletteFade();
    RunTasks();
}

void CB2_TradeEvolutionSceneUpdate(void)
{
    CB2_EvolutionSceneUpdate();
}

void VBlankCB_EvolutionScene(void)
{
    SetGpuReg(REG_OFFSET_BG0HOFS, gBattle_BG0_X);
    SetGpuReg(REG_OFFSET_BG0VOFS, gBattle_BG0_Y);
    SetGpuReg(REG_OFFSET_BG1HOFS, gBattle_BG1_X);
    SetGpuReg(REG_OFFSET_BG1VOFS, gBattle_BG1_Y);
    SetGpuReg(REG_OFFSET_BG2HOFS, gBattle_BG2_X);
    SetGpuReg(REG_OFFSET_BG2VOFS, gBattle_BG2_Y);
    SetGpuReg(REG_OFFSET_BG3HOFS, gBattle_BG3_X);
    SetGpuReg(REG_OFFSET_BG3VOFS, gBattle_BG3_Y);
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    ScanlineEffect_InitHBlankDmaTransfer();
}

void VBlankCB_TradeEvolutionScene(void)
{
    VBlankCB_EvolutionScene();
}

void EvoDummyFunc(void)
{
}

// --- The normal scene ---

static void Task_EvolutionScene_ReplaceMove(u8 taskId, Critter *critter);

void Task_EvolutionScene(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    Critter *critter = &gPlayerParty[(u8)data[tPartyId] < PARTY_SIZE ? data[tPartyId] : 0];
    u16 preSpecies = (u16)data[tPreEvoSpecies];
    u16 postSpecies = (u16)data[tPostEvoSpecies];
    EvoInfo *evo = sEvoStructPtr;

    if (data[tEvoState] == EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE)
    {
        if (!IsNationalCritterdexEnabled() && postSpecies > REGIONAL_INDEX_LAST_SPECIES)
        {
            data[tEvoState] = EVOSTATE_CANCEL;
            data[tEvoWasStopped] = TRUE;
            StopGraphicsTask();
            StopBgAnimation();
            return;
        }
        if (gMain.heldKeys == B_BUTTON && GraphicsTaskActive() && (data[tCanStop] & EVO_CAN_STOP))
        {
            data[tEvoState] = EVOSTATE_CANCEL;
            StopGraphicsTask();
            StopBgAnimation();
            return;
        }
    }

    switch (data[tEvoState])
    {
    case EVOSTATE_FADE_IN:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gSprites[evo->preEvoSpriteId].invisible = FALSE;
        ShowAllBgs();
        data[tEvoState]++;
        break;
    case EVOSTATE_INTRO_MSG:
        if (!gPaletteFade.active)
        {
            ExpandIntoStringVar4(gText_CrtrIsEvolving);
            PrintNormal(gStringVar4);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_INTRO_CRITTER_ANIM:
        if (!IsTextPrinterActive(0))
        {
            PlayCry_Normal(preSpecies, 0);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_INTRO_SOUND:
        if (IsCryFinished())
        {
            PlaySE(SONG_EVOLUTION_INTRO);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_START_MUSIC:
        if (!IsSEPlaying())
        {
            PlayNewMapMusic(SONG_EVOLUTION);
            data[tEvoState]++;
            BeginNormalPaletteFade(0x1C, 4, 0, 16, RGB_BLACK);
        }
        break;
    case EVOSTATE_START_BG_AND_SPARKLE_SPIRAL:
        if (!gPaletteFade.active)
        {
            StartBgAnimation(FALSE);
            StartGraphicsTask(EvolutionSparkles_SpiralUpward(17));
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_SPARKLE_ARC:
        if (!GraphicsTaskActive())
        {
            data[tEvoState] = EVOSTATE_CYCLE_CRITTER_SPRITE;
            evo->delayTimer = 1;
            StartGraphicsTask(EvolutionSparkles_ArcDown());
        }
        break;
    case EVOSTATE_CYCLE_CRITTER_SPRITE:
        if (!GraphicsTaskActive())
        {
            StartGraphicsTask(CycleEvolutionCritterSprite(evo->preEvoSpriteId, evo->postEvoSpriteId));
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE:
        if (--evo->delayTimer == 0)
        {
            evo->delayTimer = 3;
            if (!GraphicsTaskActive())
                data[tEvoState]++;
        }
        break;
    case EVOSTATE_SPARKLE_CIRCLE:
        StartGraphicsTask(EvolutionSparkles_CircleInward());
        data[tEvoState]++;
        break;
    case EVOSTATE_SPARKLE_SPRAY:
        if (!GraphicsTaskActive())
        {
            StartGraphicsTask(EvolutionSparkles_SprayAndFlash(postSpecies));
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_EVO_SOUND:
        if (!GraphicsTaskActive())
        {
            PlaySE(SE_EVOLUTION_CHANGE);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_RESTORE_SCREEN:
        // Goes on whether or not the effect started: it stays silent during
        // quest-log playback, while map music changes are held, and with an
        // empty song entry, and waiting for it would stop the scene here.
        sq4MPlayAllStop();
        memcpy(&gPlttBufferUnfaded[SAVED_PALETTE_START], evo->savedPalette, sizeof(evo->savedPalette));
        RestoreBgAfterAnim();
        BeginNormalPaletteFade(0x1C, 0, 16, 0, RGB_BLACK);
        data[tEvoState]++;
        break;
    case EVOSTATE_EVO_CRITTER_ANIM:
        if (!gPaletteFade.active)
        {
            PlayCry_Normal(postSpecies, 0);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_SET_CRITTER_EVOLVED:
        if (IsCryFinished())
        {
            ExpandIntoStringVar4(gText_CongratsCrtrEvolved);
            PrintNormal(gStringVar4);
            PlayBGM(SONG_EVOLVED);
            data[tEvoState]++;
            SetCritterEvolved(critter, preSpecies, postSpecies);
        }
        break;
    case EVOSTATE_TRY_LEARN_MOVE:
        if (!IsTextPrinterActive(0))
        {
            HelpSystem_Enable();
            // A stopped evolution is not asked for moves at all: asking would
            // teach one silently when a slot is free.
            u16 move = data[tEvoWasStopped] ? MOVE_NONE
                                            : CritterTryLearningNewMove(critter, (bool8)data[tLearnsFirstMove]);
            if (move != MOVE_NONE)
            {
                StopMapMusic();
                Overworld_PlaySpecialMapMusic();
                data[tEvoState] = StartLearningMove(data, critter, move, EVOSTATE_REPLACE_MOVE, EVOSTATE_LEARNED_MOVE);
            }
            else
            {
                BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
                data[tEvoState]++;
            }
        }
        break;
    case EVOSTATE_END:
        if (!gPaletteFade.active)
        {
            if (!(data[tCanStop] & EVO_KEEP_MUSIC))
            {
                StopMapMusic();
                Overworld_PlaySpecialMapMusic();
            }
            if (!data[tEvoWasStopped])
                CreateHusker(preSpecies, critter);
            DestroyTask(taskId);
            FreeCritterSpritesGfx();
            Free(sEvoStructPtr);
            sEvoStructPtr = nullptr;
            FreeAllWindowBuffers();
            SetMainCallback2(gCB2_AfterEvolution);
        }
        break;
    case EVOSTATE_CANCEL:
        if (!GraphicsTaskActive())
        {
            sq4MPlayAllStop();
            BeginNormalPaletteFade(0x6001C, 0, 16, 0, RGB_WHITE);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_CANCEL_CRITTER_ANIM:
        if (!gPaletteFade.active)
        {
            PlayCry_Normal(preSpecies, 0);
            data[tEvoState]++;
        }
        break;
    case EVOSTATE_CANCEL_MSG:
        if (IsCryFinished())
        {
            ExpandIntoStringVar4(data[tEvoWasStopped] ? gText_EllipsisQuestionMark : gText_CrtrStoppedEvolving);
            PrintNormal(gStringVar4);
            data[tEvoWasStopped] = TRUE;
            data[tEvoState] = EVOSTATE_TRY_LEARN_MOVE;
        }
        break;
    case EVOSTATE_LEARNED_MOVE:
        if (TextAndSoundDone())
        {
            BufferMoveToLearnIntoBattleTextBuff2();
            PlayFanfare(SONG_LEVEL_UP);
            PrintBattleString(sText_CrtrLearnedMove, PrintNormal);
            data[tEvoState]++;
            data[tLearnsFirstMove] = 64;
        }
        break;
    case EVOSTATE_TRY_LEARN_ANOTHER_MOVE:
        if (TextAndSoundDone() && --data[tLearnsFirstMove] == 0)
            data[tEvoState] = EVOSTATE_TRY_LEARN_MOVE;
        break;
    case EVOSTATE_REPLACE_MOVE:
        Task_EvolutionScene_ReplaceMove(taskId, critter);
        break;
    }
}

static void PrintNormalBattleString(const u8 *text)
{
    PrintBattleString(text, PrintNormal);
}

#define YESNO_BOX 23, 8, 29, 13

static void MoveYesNoCursor(u8 position)
{
    PlaySE(SE_SELECT);
    BattleDestroyYesNoCursorAt();
    gBattleCommunication[CURSOR_BYTE] = position;
    BattleCreateYesNoCursorAt();
}

static void Task_EvolutionScene_ReplaceMove(u8 taskId, Critter *critter)
{
    s16 *data = gTasks[taskId].data;
    switch (data[tLearnMoveState])
    {
    case MVSTATE_INTRO_MSG_1:
        if (TextAndSoundDone())
        {
            BufferMoveToLearnIntoBattleTextBuff2();
            PrintNormalBattleString(sText_TryToLearnMove1);
            data[tLearnMoveState]++;
        }
        break;
    case MVSTATE_INTRO_MSG_2:
        if (TextAndSoundDone())
        {
            PrintNormalBattleString(sText_TryToLearnMove2);
            data[tLearnMoveState]++;
        }
        break;
    case MVSTATE_INTRO_MSG_3:
        if (!TextAndSoundDone())
            break;
        PrintNormalBattleString(sText_TryToLearnMove3);
        data[tLearnMoveYesState] = MVSTATE_SHOW_MOVE_SELECT;
        data[tLearnMoveNoState] = MVSTATE_ASK_CANCEL;
        data[tLearnMoveState]++;
        [[fallthrough]];
    case MVSTATE_PRINT_YES_NO:
        if (TextAndSoundDone())
        {
            HandleBattleWindow(YESNO_BOX, 0);
            BattlePutTextOnWindow(gText_BattleYesNoChoice, B_WIN_YESNO);
            data[tLearnMoveState]++;
            gBattleCommunication[CURSOR_BYTE] = 0;
            BattleCreateYesNoCursorAt();
        }
        break;
    case MVSTATE_HANDLE_YES_NO:
        if ((gMain.newKeys & DPAD_UP) && gBattleCommunication[CURSOR_BYTE] != 0)
            MoveYesNoCursor(0);
        if ((gMain.newKeys & DPAD_DOWN) && gBattleCommunication[CURSOR_BYTE] == 0)
            MoveYesNoCursor(1);
        if (gMain.newKeys & A_BUTTON)
        {
            HandleBattleWindow(YESNO_BOX, WINDOW_CLEAR);
            PlaySE(SE_SELECT);
            if (gBattleCommunication[CURSOR_BYTE] != 0)
            {
                data[tLearnMoveState] = data[tLearnMoveNoState];
            }
            else
            {
                data[tLearnMoveState] = data[tLearnMoveYesState];
                if (data[tLearnMoveState] == MVSTATE_SHOW_MOVE_SELECT)
                    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            }
        }
        if (gMain.newKeys & B_BUTTON)
        {
            HandleBattleWindow(YESNO_BOX, WINDOW_CLEAR);
            PlaySE(SE_SELECT);
            data[tLearnMoveState] = data[tLearnMoveNoState];
        }
        break;
    case MVSTATE_SHOW_MOVE_SELECT:
        if (!gPaletteFade.active)
        {
            FreeAllWindowBuffers();
            ShowSelectMoveCritterSummaryScreen(gPlayerParty, (u8)data[tPartyId], (u8)(gPlayerPartyCount - 1),
                                               CB2_EvolutionSceneLoadGraphics, gMoveToLearn);
            data[tLearnMoveState]++;
        }
        break;
    case MVSTATE_HANDLE_MOVE_SELECT:
        if (!gPaletteFade.active && gMain.callback2 == CB2_EvolutionSceneUpdate)
        {
            bool8 giveUp, hm;
            if (ReplaceChosenMove(critter, &giveUp, &hm))
                data[tLearnMoveState]++;
            else if (giveUp)
                data[tLearnMoveState] = MVSTATE_ASK_CANCEL;
            else if (hm)
            {
                PrintNormalBattleString(sText_HMMovesCantBeForgotten);
                data[tLearnMoveState] = MVSTATE_RETRY_AFTER_HM;
            }
        }
        break;
    case MVSTATE_FORGET_MSG_1:
        PrintNormalBattleString(sText_123Poof);
        data[tLearnMoveState]++;
        break;
    case MVSTATE_FORGET_MSG_2:
        if (TextAndSoundDone())
        {
            PrintNormalBattleString(sText_CrtrForgotMove);
            data[tLearnMoveState]++;
        }
        break;
    case MVSTATE_LEARNED_MOVE:
        if (TextAndSoundDone())
        {
            PrintNormalBattleString(sText_AndEllipsis);
            data[tEvoState] = EVOSTATE_LEARNED_MOVE;
        }
        break;
    case MVSTATE_ASK_CANCEL:
        PrintNormalBattleString(sText_StopLearningMove);
        data[tLearnMoveYesState] = MVSTATE_CANCEL;
        data[tLearnMoveNoState] = MVSTATE_INTRO_MSG_1;
        data[tLearnMoveState] = MVSTATE_PRINT_YES_NO;
        break;
    case MVSTATE_CANCEL:
        PrintNormalBattleString(sText_DidNotLearnMove);
        data[tEvoState] = EVOSTATE_TRY_LEARN_MOVE;
        break;
    case MVSTATE_RETRY_AFTER_HM:
        if (TextAndSoundDone())
            data[tLearnMoveState] = MVSTATE_SHOW_MOVE_SELECT;
        break;
    }
}

void CB2_EvolutionSceneLoadGraphics(void)
{
    InitEvolutionVideo();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;

    u8 taskId = sEvoStructPtr != nullptr ? sEvoStructPtr->evoTaskId : TASK_NONE;
    if (taskId >= NUM_TASKS || gCritterSpritesGfxPtr == nullptr)
    {
        SetMainCallback2(CB2_EvolutionSceneUpdate);
        return;
    }
    s16 *data = gTasks[taskId].data;
    Critter *critter = &gPlayerParty[(u8)data[tPartyId] < PARTY_SIZE ? data[tPartyId] : 0];
    u16 postSpecies = (u16)data[tPostEvoSpecies];
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    u8 spriteId = CreateEvoSprite(postSpecies, otId, personality, POST_EVO_POSITION, POST_EVO_PALETTE);
    gSprites[spriteId].invisible = FALSE;
    sEvoStructPtr->postEvoSpriteId = spriteId;

    SetGpuReg(REG_OFFSET_DISPCNT, EVO_DISPCNT);
    SetHBlankCallback(EvoDummyFunc);
    SetVBlankCallback(VBlankCB_EvolutionScene);
    SetMainCallback2(CB2_EvolutionSceneUpdate);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    ShowAllBgs();
}

// --- The trade scene ---

static void Task_TradeEvolutionScene_ReplaceMove(u8 taskId, Critter *critter);

void Task_TradeEvolutionScene(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    Critter *critter = &gPlayerParty[(u8)data[tPartyId] < PARTY_SIZE ? data[tPartyId] : 0];
    u16 preSpecies = (u16)data[tPreEvoSpecies];
    u16 postSpecies = (u16)data[tPostEvoSpecies];
    EvoInfo *evo = sEvoStructPtr;

    if (data[tEvoState] == T_EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE && !IsNationalCritterdexEnabled() &&
        postSpecies > REGIONAL_INDEX_LAST_SPECIES)
    {
        data[tEvoState] = T_EVOSTATE_CANCEL;
        data[tEvoWasStopped] = TRUE;
        if (GraphicsTaskActive())
        {
            StopGraphicsTask();
            StopBgAnimation();
        }
    }

    switch (data[tEvoState])
    {
    case T_EVOSTATE_INTRO_MSG:
        ExpandIntoStringVar4(gText_CrtrIsEvolving);
        PrintTrade(gStringVar4);
        data[tEvoState]++;
        break;
    case T_EVOSTATE_INTRO_CRY:
        if (!IsTextPrinterActive(0))
        {
            PlayCry_Normal(preSpecies, 0);
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_INTRO_SOUND:
        if (IsCryFinished())
        {
            sq4SongNumStop(SONG_EVOLUTION);
            PlaySE(SONG_EVOLUTION_INTRO);
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_START_MUSIC:
        if (!IsSEPlaying())
        {
            PlayBGM(SONG_EVOLUTION);
            data[tEvoState]++;
            BeginNormalPaletteFade(0x1C, 4, 0, 16, RGB_BLACK);
        }
        break;
    case T_EVOSTATE_START_BG_AND_SPARKLE_SPIRAL:
        if (!gPaletteFade.active)
        {
            StartBgAnimation(TRUE);
            StartGraphicsTask(EvolutionSparkles_SpiralUpward((u16)(gSprites[evo->preEvoSpriteId].oam.paletteNum + 16)));
            data[tEvoState]++;
            SetGpuReg(REG_OFFSET_BG3CNT, 0x603);
        }
        break;
    case T_EVOSTATE_SPARKLE_ARC:
        if (!GraphicsTaskActive())
        {
            data[tEvoState] = T_EVOSTATE_CYCLE_CRITTER_SPRITE;
            evo->delayTimer = 1;
            StartGraphicsTask(EvolutionSparkles_ArcDown());
        }
        break;
    case T_EVOSTATE_CYCLE_CRITTER_SPRITE:
        if (!GraphicsTaskActive())
        {
            StartGraphicsTask(CycleEvolutionCritterSprite(evo->preEvoSpriteId, evo->postEvoSpriteId));
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE:
        if (--evo->delayTimer == 0)
        {
            evo->delayTimer = 3;
            if (!GraphicsTaskActive())
                data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_SPARKLE_CIRCLE:
        StartGraphicsTask(EvolutionSparkles_CircleInward());
        data[tEvoState]++;
        break;
    case T_EVOSTATE_SPARKLE_SPRAY:
        if (!GraphicsTaskActive())
        {
            StartGraphicsTask(EvolutionSparkles_SprayAndFlash_Trade(postSpecies));
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_EVO_SOUND:
        if (!GraphicsTaskActive())
        {
            PlaySE(SE_EVOLUTION_CHANGE);
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_EVO_CRITTER_ANIM:
        // Goes on whether or not the effect started (see the normal scene).
        PlayCry_Normal(postSpecies, 0);
        memcpy(&gPlttBufferUnfaded[SAVED_PALETTE_START], evo->savedPalette, sizeof(evo->savedPalette));
        data[tEvoState]++;
        break;
    case T_EVOSTATE_SET_CRITTER_EVOLVED:
        if (IsCryFinished())
        {
            ExpandIntoStringVar4(gText_CongratsCrtrEvolved);
            PrintTrade(gStringVar4);
            PlayFanfare(SONG_EVOLVED);
            data[tEvoState]++;
            SetCritterEvolved(critter, preSpecies, postSpecies);
        }
        break;
    case T_EVOSTATE_TRY_LEARN_MOVE:
        if (!IsTextPrinterActive(0) && IsFanfareTaskInactive())
        {
            u16 move = data[tEvoWasStopped] ? MOVE_NONE
                                            : CritterTryLearningNewMove(critter, (bool8)data[tLearnsFirstMove]);
            if (move != MOVE_NONE)
            {
                data[tEvoState] =
                    StartLearningMove(data, critter, move, T_EVOSTATE_REPLACE_MOVE, T_EVOSTATE_LEARNED_MOVE);
            }
            else
            {
                PlayBGM(SONG_EVOLUTION);
                PrintTrade(gText_CommunicationStandby5);
                data[tEvoState]++;
            }
        }
        break;
    case T_EVOSTATE_END:
        if (!IsTextPrinterActive(0))
        {
            DestroyTask(taskId);
            Free(sEvoStructPtr);
            sEvoStructPtr = nullptr;
            gTextFlags.useAlternateDownArrow = FALSE;
            SetMainCallback2(gCB2_AfterEvolution);
        }
        break;
    case T_EVOSTATE_CANCEL:
        if (!GraphicsTaskActive())
        {
            sq4MPlayAllStop();
            u32 prePalette = gSprites[evo->preEvoSpriteId].oam.paletteNum;
            BeginNormalPaletteFade((1u << (16 + prePalette)) | 0x4001C, 0, 16, 0, RGB_WHITE);
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_CANCEL_CRITTER_ANIM:
        if (!gPaletteFade.active)
        {
            PlayCry_Normal(preSpecies, 0);
            data[tEvoState]++;
        }
        break;
    case T_EVOSTATE_CANCEL_MSG:
        if (IsCryFinished())
        {
            ExpandIntoStringVar4(gText_EllipsisQuestionMark);
            PrintTrade(gStringVar4);
            data[tEvoWasStopped] = TRUE;
            data[tEvoState] = T_EVOSTATE_TRY_LEARN_MOVE;
        }
        break;
    case T_EVOSTATE_LEARNED_MOVE:
        if (TextAndSoundDone())
        {
            BufferMoveToLearnIntoBattleTextBuff2();
            PlayFanfare(SONG_LEVEL_UP);
            PrintBattleString(sText_CrtrLearnedMove, PrintTrade);
            data[tEvoState]++;
            data[tLearnsFirstMove] = 64;
        }
        break;
    case T_EVOSTATE_TRY_LEARN_ANOTHER_MOVE:
        if (!IsTextPrinterActive(0) && IsFanfareTaskInactive() && --data[tLearnsFirstMove] == 0)
            data[tEvoState] = T_EVOSTATE_TRY_LEARN_MOVE;
        break;
    case T_EVOSTATE_REPLACE_MOVE:
        Task_TradeEvolutionScene_ReplaceMove(taskId, critter);
        break;
    }
}

static void PrintTradeBattleString(const u8 *text)
{
    PrintBattleString(text, PrintTrade);
}

#define TRADE_YESNO_TILE 0xA8
#define TRADE_YESNO_PALETTE 14

static void Task_TradeEvolutionScene_ReplaceMove(u8 taskId, Critter *critter)
{
    s16 *data = gTasks[taskId].data;
    switch (data[tLearnMoveState])
    {
    case T_MVSTATE_INTRO_MSG_1:
        if (TextAndSoundDone())
        {
            BufferMoveToLearnIntoBattleTextBuff2();
            PrintTradeBattleString(sText_TryToLearnMove1);
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_INTRO_MSG_2:
        if (TextAndSoundDone())
        {
            PrintTradeBattleString(sText_TryToLearnMove2);
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_INTRO_MSG_3:
        if (TextAndSoundDone())
        {
            PrintTradeBattleString(sText_TryToLearnMove3);
            data[tLearnMoveYesState] = T_MVSTATE_SHOW_MOVE_SELECT;
            data[tLearnMoveNoState] = T_MVSTATE_ASK_CANCEL;
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_PRINT_YES_NO:
        if (TextAndSoundDone())
        {
            LoadUserWindowGfx2(0, TRADE_YESNO_TILE, TRADE_YESNO_PALETTE * 16);
            CreateYesNoMenu(gTradeEvolutionSceneYesNoWindowTemplate, 3, 0, 2, TRADE_YESNO_TILE, TRADE_YESNO_PALETTE,
                            0);
            gBattleCommunication[CURSOR_BYTE] = 0;
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_HANDLE_YES_NO:
        switch (Menu_ProcessInputNoWrapClearOnChoose())
        {
        case 0:
            gBattleCommunication[CURSOR_BYTE] = 0;
            PrintTradeBattleString(gText_EmptyString3);
            data[tLearnMoveState] = data[tLearnMoveYesState];
            if (data[tLearnMoveState] == T_MVSTATE_SHOW_MOVE_SELECT)
                BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            break;
        case 1:
        case MENU_B_PRESSED:
            gBattleCommunication[CURSOR_BYTE] = 1;
            PrintTradeBattleString(gText_EmptyString3);
            data[tLearnMoveState] = data[tLearnMoveNoState];
            break;
        }
        break;
    case T_MVSTATE_SHOW_MOVE_SELECT:
        if (!gPaletteFade.active)
        {
            if (gWirelessCommType)
                DestroyWirelessStatusIndicatorSprite();
            for (u8 bg : {3, 1, 0})
            {
                Free(GetBgTilemapBuffer(bg));
                UnsetBgTilemapBuffer(bg);
            }
            FreeAllWindowBuffers();
            ShowSelectMoveCritterSummaryScreen(gPlayerParty, (u8)data[tPartyId], (u8)(gPlayerPartyCount - 1),
                                               CB2_TradeEvolutionSceneLoadGraphics, gMoveToLearn);
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_HANDLE_MOVE_SELECT:
        if (!gPaletteFade.active && gMain.callback2 == CB2_TradeEvolutionSceneUpdate)
        {
            bool8 giveUp, hm;
            if (ReplaceChosenMove(critter, &giveUp, &hm))
            {
                PrintTradeBattleString(sText_123Poof);
                data[tLearnMoveState]++;
            }
            else if (giveUp)
                data[tLearnMoveState] = T_MVSTATE_ASK_CANCEL;
            else if (hm)
            {
                PrintTradeBattleString(sText_HMMovesCantBeForgotten);
                data[tLearnMoveState] = T_MVSTATE_RETRY_AFTER_HM;
            }
        }
        break;
    case T_MVSTATE_FORGET_MSG:
        if (TextAndSoundDone())
        {
            PrintTradeBattleString(sText_CrtrForgotMove);
            data[tLearnMoveState]++;
        }
        break;
    case T_MVSTATE_LEARNED_MOVE:
        if (TextAndSoundDone())
        {
            PrintTradeBattleString(sText_AndEllipsis);
            data[tEvoState] = T_EVOSTATE_LEARNED_MOVE;
        }
        break;
    case T_MVSTATE_ASK_CANCEL:
        PrintTradeBattleString(sText_StopLearningMove);
        data[tLearnMoveYesState] = T_MVSTATE_CANCEL;
        data[tLearnMoveNoState] = T_MVSTATE_INTRO_MSG_1;
        data[tLearnMoveState] = T_MVSTATE_PRINT_YES_NO;
        break;
    case T_MVSTATE_CANCEL:
        PrintTradeBattleString(sText_DidNotLearnMove);
        data[tEvoState] = T_EVOSTATE_TRY_LEARN_MOVE;
        break;
    case T_MVSTATE_RETRY_AFTER_HM:
        if (TextAndSoundDone())
            data[tLearnMoveState] = T_MVSTATE_SHOW_MOVE_SELECT;
        break;
    }
}

void CB2_TradeEvolutionSceneLoadGraphics(void)
{
    u8 taskId = sEvoStructPtr != nullptr ? sEvoStructPtr->evoTaskId : TASK_NONE;
    if (taskId >= NUM_TASKS || gCritterSpritesGfxPtr == nullptr)
    {
        SetMainCallback2(CB2_TradeEvolutionSceneUpdate);
        return;
    }
    s16 *data = gTasks[taskId].data;
    u16 postSpecies = (u16)data[tPostEvoSpecies];
    Critter *critter = &gPlayerParty[(u8)data[tPartyId] < PARTY_SIZE ? data[tPartyId] : 0];

    switch (gMain.state)
    {
    case 0:
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        SetHBlankCallback(nullptr);
        SetVBlankCallback(nullptr);
        ResetSpriteData();
        FreeAllSpritePalettes();
        gReservedSpritePaletteCount = 4;
        ResetBattleScroll();
        gMain.state++;
        break;
    case 1:
        ResetPaletteFade();
        SetHBlankCallback(EvoDummyFunc);
        SetVBlankCallback(VBlankCB_TradeEvolutionScene);
        gMain.state++;
        break;
    case 2:
        LoadTradeAnimGfx();
        gMain.state++;
        break;
    case 3:
        FillBgTilemapBufferRect(1, 0x11, 0, 0, 32, 32, 0x10);
        CopyBgTilemapBufferToVram(1);
        gMain.state++;
        break;
    case 4:
    {
        u16 entry = PicEntry(postSpecies);
        DecompressPicFromTable(&gCritterFrontPicTable[entry], gCritterSpritesGfxPtr->sprites[PRE_EVO_POSITION],
                               postSpecies);
        const u32 *pal = GetCritterSpritePalFromSpeciesAndPersonality(
            postSpecies, GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr),
            GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr));
        if (pal != nullptr)
            LoadCompressedPalette(pal, (u16)(OBJ_PLTT_OFFSET + POST_EVO_PALETTE * 16), 0x20);
        gMain.state++;
        break;
    }
    case 5:
    {
        SetMultiuseSpriteTemplateToCritter(postSpecies, PRE_EVO_POSITION);
        gMultiuseSpriteTemplate.affineAnims = gDummySpriteAffineAnimTable;
        u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, EVO_SPRITE_X, EVO_SPRITE_Y, EVO_SPRITE_SUBPRIORITY);
        gSprites[spriteId].callback = SpriteCallbackDummy_2;
        gSprites[spriteId].oam.paletteNum = POST_EVO_PALETTE;
        sEvoStructPtr->postEvoSpriteId = spriteId;
        LinkTradeDrawWindow();
        gMain.state++;
        break;
    }
    case 6:
        if (gWirelessCommType)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        gMain.state++;
        break;
    case 7:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        InitTradeSequenceBgGpuRegs();
        ShowBg(0);
        ShowBg(1);
        SetMainCallback2(CB2_TradeEvolutionSceneUpdate);
        SetGpuReg(REG_OFFSET_DISPCNT, TRADE_EVO_DISPCNT);
        break;
    }
}

// --- Shell species ---

static void ClearField(Critter *critter, s32 field)
{
    u32 zero = 0;
    SetCritterData(critter, field, &zero);
}

void CreateHusker(u16 preEvoSpecies, Critter *evolved)
{
    if (preEvoSpecies >= NUM_SPECIES_INFO || gPlayerPartyCount >= PARTY_SIZE)
        return;
    const Evolution *evos = gEvolutionTable[preEvoSpecies];
    u16 species = evos[1].targetSpecies;
    if (evos[0].method != EVO_LEVEL_SPLIT || species == SPECIES_NONE || species >= NUM_SPECIES_INFO)
        return;

    Critter *husker = &gPlayerParty[gPlayerPartyCount];
    CopyCritter(husker, evolved, sizeof(Critter));
    u32 wide = species;
    SetCritterData(husker, CRITTER_FIELD_SPECIES, &wide);
    u8 name[CRITTER_NAME_LENGTH + 1];
    GetSpeciesName(name, species);
    SetCritterData(husker, CRITTER_FIELD_NICKNAME, name);
    for (s32 field : {CRITTER_FIELD_HELD_ITEM, CRITTER_FIELD_MARKINGS, CRITTER_FIELD_UNKNOWN})
        ClearField(husker, field);
    for (s32 field = CRITTER_FIELD_COOL_RIBBON; field <= CRITTER_FIELD_TOUGH_RIBBON; field++)
        ClearField(husker, field);
    for (s32 field = CRITTER_FIELD_CHAMPION_RIBBON; field <= CRITTER_FIELD_UNUSED_RIBBONS; field++)
        ClearField(husker, field);
    ClearField(husker, CRITTER_FIELD_STATUS);
    u32 noMail = CRITTER_MAIL_NONE;
    SetCritterData(husker, CRITTER_FIELD_MAIL, &noMail);

    CalculateCritterStats(husker);
    CalculatePlayerPartyCount();
    u16 national = SpeciesToNationalCritterdexNum(species);
    GetSetCritterdexFlag(national, FLAG_SET_SEEN);
    GetSetCritterdexFlag(national, FLAG_SET_CAUGHT);

    if (species == SPECIES_HUSKER && GetCritterData3(husker, CRITTER_FIELD_LANGUAGE, nullptr) == LANGUAGE_EGG_NAME &&
        GetCritterData3(evolved, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_HUSKER_FROM)
        SetCritterData(husker, CRITTER_FIELD_NICKNAME, sText_HuskerJapaneseName);
}
