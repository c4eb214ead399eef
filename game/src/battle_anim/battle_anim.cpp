// The animation script interpreter: its launchers and state, the command
// table with the control-flow, sprite, task and wait commands, the battler
// background, blend, priority, visibility and background fade commands with
// their tasks, the sound commands with their panning and sound tasks, the
// ending rule, and the counted destruction of what a script starts. A script
// that goes wrong (an unknown opcode, a command past its place, a refused
// jump, template or task, too many arguments, too many commands in one poll)
// is reported on stderr once and then ends as at its end command.
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_orbs.h"
#include "battle_anim/battle_anim_posing.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_anim/battle_anim_fire.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "battle_anim/battle_anim_flying.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/battle_anim_ice.h"
#include "battle_anim/battle_anim_psychic.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "battle/battle_main.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle/battle_bg.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battle_intro.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/sound_driver.h"

// --- Game data ---

PC_ASSET_DATA(PcAddr, gBattleAnims_Moves, ANIM_MOVES_COUNT);
PC_ASSET_DATA(PcAddr, gBattleAnims_StatusConditions, ANIM_STATUS_COUNT);
PC_ASSET_DATA(PcAddr, gBattleAnims_General, ANIM_GENERAL_COUNT);
PC_ASSET_DATA(PcAddr, gBattleAnims_Special, ANIM_SPECIAL_COUNT);
PC_ASSET_ADDRS(gBattleAnims_Moves, 0, 4);
PC_ASSET_ADDRS(gBattleAnims_StatusConditions, 0, 4);
PC_ASSET_ADDRS(gBattleAnims_General, 0, 4);
PC_ASSET_ADDRS(gBattleAnims_Special, 0, 4);
PC_ASSET_DATA(u8, gBattleAnimScripts, ANIM_SCRIPT_BLOCK_SIZE);
PC_ASSET_DATA(StoredSpriteSheet, gBattleAnimPicTable, ANIM_GFX_COUNT);
PC_ASSET_DATA(StoredSpritePalette, gBattleAnimPaletteTable, ANIM_GFX_COUNT);
PC_ASSET_ADDRS(gBattleAnimPicTable, 0, sizeof(StoredSpriteSheet));
PC_ASSET_ADDRS(gBattleAnimPaletteTable, 0, sizeof(StoredSpritePalette));
PC_ASSET_DATA(u8, gBattleAnimGfxData, ANIM_GFX_DATA_SIZE);
PC_ASSET_DATA(BattleAnimBackground, gBattleAnimBackgroundTable, ANIM_BACKGROUND_COUNT);
PC_ASSET_ADDRS(gBattleAnimBackgroundTable, offsetof(BattleAnimBackground, image), sizeof(BattleAnimBackground));
PC_ASSET_ADDRS(gBattleAnimBackgroundTable, offsetof(BattleAnimBackground, palette), sizeof(BattleAnimBackground));
PC_ASSET_ADDRS(gBattleAnimBackgroundTable, offsetof(BattleAnimBackground, tilemap), sizeof(BattleAnimBackground));
PC_ASSET_DATA(u8, gBattleAnimBackgroundGfx, ANIM_BACKGROUND_GFX_SIZE);

const u16 gMovesWithQuietBGM[] = {47, 195, 320, 0xFFFF};

// --- State ---

bool8 gAnimScriptActive;
void (*gAnimScriptCallback)(void);
u8 gAnimVisualTaskCount;
u8 gAnimSoundTaskCount;
s16 gBattleAnimArgs[ANIM_ARGS_STORE];
u8 gBattleAnimAttacker;
u8 gBattleAnimTarget;
u16 gAnimBattlerSpecies[MAX_BATTLERS_COUNT];
u8 gAnimMoveTurn;
u16 gAnimMovePower;
s32 gAnimMoveDmg;
u8 gAnimFriendship;
u16 gWeatherMoveAnim;
DisableStruct *gAnimDisableStructPtr;
u8 gAnimCustomPanning;
u8 sCritterAnimTaskIdArray[2];
u8 sAnimBackgroundFadeState;

static const u8 *sBattleAnimScriptPtr;
static const u8 *sBattleAnimScriptRetAddr;
// The ends of the places that hold the script position and the return
// address: no command is read past them.
static const u8 *sScriptPlaceEnd;
static const u8 *sRetAddrPlaceEnd;
static s8 sAnimFramesToWait;
static u16 sSoundAnimFramesToWait;
static u16 sAnimSpriteIndexArray[ANIM_GFX_SLOTS];
static u16 sAnimMoveIndex;
// Set once a fault was reported: the script only ends from then on.
static bool8 sAnimScriptFailing;
// Polls since the launch, the animation's table and entry for the line a
// cut script leaves, and the sprites and tasks its commands made that have
// not ended through the counted ends.
static u16 sAnimScriptFrames;
static const char *sAnimKind;
static u16 sAnimEntry;
static u64 sOwnedSprites;
static const SpriteTemplate *sOwnedTemplates[MAX_SPRITES];
static u16 sOwnedTasks;

#define ANIM_SLOT_FREE 0xFFFF
#define ANIM_BG_TASK_NONE 0xFF

static const char *const sCommandKinds[BATTLE_ANIM_COMMAND_COUNT] = {
#define BATTLE_ANIM_KINDS(op, name, kinds) kinds,
    BATTLE_ANIM_COMMANDS(BATTLE_ANIM_KINDS)
#undef BATTLE_ANIM_KINDS
};

const char *BattleAnimCommandKinds(u8 opcode)
{
    return opcode < BATTLE_ANIM_COMMAND_COUNT ? sCommandKinds[opcode] : nullptr;
}

static const u8 sCommandSize[BATTLE_ANIM_COMMAND_COUNT] = {
#define BATTLE_ANIM_SIZE(op, name, kinds) (u8)BattleAnimCommandSize(kinds),
    BATTLE_ANIM_COMMANDS(BATTLE_ANIM_SIZE)
#undef BATTLE_ANIM_SIZE
};

const u8 *GetAnimScriptPosition(void)
{
    return sBattleAnimScriptPtr;
}

// --- Faults and operands ---

static PcAddr ScriptAddr(void)
{
    return sBattleAnimScriptPtr != nullptr ? PcAddrOf(sBattleAnimScriptPtr) : 0;
}

// Reports the first fault of the script; the script then ends as at end.
static void __attribute__((format(printf, 1, 2))) AnimFault(const char *fmt, ...)
{
    if (sAnimScriptFailing)
        return;
    sAnimScriptFailing = TRUE;
    char what[128];
    va_list args;
    va_start(args, fmt);
    vsnprintf(what, sizeof(what), fmt, args);
    va_end(args);
    fprintf(stderr, "battle anim: script ended at 0x%08X: %s\n", (unsigned)ScriptAddr(), what);
}

// The script position is p, a place of byte code (or null).
static void SetScriptPosition(const u8 *p)
{
    sBattleAnimScriptPtr = p;
    sScriptPlaceEnd = p != nullptr ? p + PcObjectRoom(PcAddrOf(p)) : nullptr;
}

// TRUE when the next n bytes of the script lie inside its place.
static bool8 HaveBytes(u32 n)
{
    if (sBattleAnimScriptPtr != nullptr && (size_t)(sScriptPlaceEnd - sBattleAnimScriptPtr) >= n)
        return TRUE;
    AnimFault("a command past its place");
    return FALSE;
}

static u16 Read16(const u8 *p)
{
    return (u16)(p[0] | p[1] << 8);
}

static u32 Read32(const u8 *p)
{
    return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24;
}

// Moves the script to a script place; anything else ends it.
static void JumpTo(PcAddr target)
{
    if (PcObjectRoom(target) == 0)
    {
        AnimFault("a jump to 0x%08X, no script place", (unsigned)target);
        return;
    }
    SetScriptPosition(static_cast<const u8 *>(PcPtrAt(target)));
}

// Copies an argument list at p into the first words of gBattleAnimArgs;
// FALSE (a fault) for more than 8 words.
static bool8 CopyArgs(const u8 *p)
{
    u8 n = p[0];
    if (n > ANIM_ARGS_COUNT)
    {
        AnimFault("%u arguments", (unsigned)n);
        return FALSE;
    }
    for (u8 i = 0; i < n; i++)
        gBattleAnimArgs[i] = (s16)Read16(p + 1 + 2 * i);
    return TRUE;
}

// The bytes of a command whose argument list starts at offset listAt; 0
// (a fault reported) when it does not fit its place or has too many words.
static u32 ListCommandSize(u32 listAt)
{
    if (!HaveBytes(listAt + 1))
        return 0;
    u8 n = sBattleAnimScriptPtr[listAt];
    if (n > ANIM_ARGS_COUNT)
    {
        AnimFault("%u arguments", (unsigned)n);
        return 0;
    }
    u32 size = listAt + 1 + 2u * n;
    return HaveBytes(size) ? size : 0;
}

// --- Graphics slots ---

void AddSpriteIndex(u16 index)
{
    for (u16 &slot : sAnimSpriteIndexArray)
    {
        if (slot == ANIM_SLOT_FREE)
        {
            slot = index;
            return;
        }
    }
}

void ClearSpriteIndex(u16 index)
{
    for (u16 &slot : sAnimSpriteIndexArray)
    {
        if (slot == index)
        {
            slot = ANIM_SLOT_FREE;
            return;
        }
    }
}

static void FreeSlotGraphics(u16 index)
{
    if (index >= ANIM_GFX_COUNT)
        return;
    FreeSpriteTilesByTag(gBattleAnimPicTable[index].tag);
    FreeSpritePaletteByTag(gBattleAnimPicTable[index].tag);
}

// --- What the script holds ---

static void OwnSprite(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse)
        return;
    sOwnedSprites |= (u64)1 << spriteId;
    sOwnedTemplates[spriteId] = gSprites[spriteId].template_;
}

static void OwnTask(u8 taskId)
{
    if (taskId < NUM_TASKS)
        sOwnedTasks |= (u16)(1 << taskId);
}

static void ReleaseSprite(const Sprite *sprite)
{
    if (sprite >= gSprites && sprite < gSprites + MAX_SPRITES)
        sOwnedSprites &= ~((u64)1 << (sprite - gSprites));
}

static void ReleaseTask(u8 taskId)
{
    if (taskId < NUM_TASKS)
        sOwnedTasks &= (u16) ~(1 << taskId);
}

// --- Launching ---

static u32 TableCount(const PcAddr *table)
{
    if (table == gBattleAnims_Moves)
        return ANIM_MOVES_COUNT;
    if (table == gBattleAnims_StatusConditions)
        return ANIM_STATUS_COUNT;
    if (table == gBattleAnims_General)
        return ANIM_GENERAL_COUNT;
    if (table == gBattleAnims_Special)
        return ANIM_SPECIAL_COUNT;
    return 0;
}

void ClearBattleAnimationVars(void)
{
    for (u16 &slot : sAnimSpriteIndexArray)
        slot = ANIM_SLOT_FREE;
    sCritterAnimTaskIdArray[0] = sCritterAnimTaskIdArray[1] = ANIM_BG_TASK_NONE;
    sAnimFramesToWait = 0;
    gAnimScriptActive = FALSE;
    gAnimVisualTaskCount = 0;
    gAnimSoundTaskCount = 0;
    gAnimDisableStructPtr = nullptr;
    gAnimMoveDmg = 0;
    gAnimMovePower = 0;
    gAnimFriendship = 0;
    gAnimMoveTurn = 0;
    sAnimBackgroundFadeState = 0;
    sAnimMoveIndex = 0;
    gBattleAnimAttacker = 0;
    gBattleAnimTarget = 0;
    gAnimCustomPanning = 0;
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    sAnimScriptFailing = FALSE;
    sAnimScriptFrames = 0;
    sOwnedSprites = 0;
    sOwnedTasks = 0;
}

static const char *TableKind(const PcAddr *table)
{
    if (table == gBattleAnims_Moves)
        return "move";
    if (table == gBattleAnims_StatusConditions)
        return "status animation";
    if (table == gBattleAnims_General)
        return "general animation";
    if (table == gBattleAnims_Special)
        return "special animation";
    return "animation";
}

static bool8 IsQuietMove(u16 move)
{
    for (u32 i = 0; gMovesWithQuietBGM[i] != 0xFFFF; i++)
        if (gMovesWithQuietBGM[i] == move)
            return TRUE;
    return FALSE;
}

void LaunchBattleAnimation(const PcAddr *animsTable, u16 tableId, bool8 isMoveAnim)
{
    SetOrbTemplateTags();
    SetPosingTemplateTags();
    SetProjectileTemplateTags();
    SetHeartNoteTemplateTags();
    SetSafariBaitTemplateTags();
    SetMusicNotesTemplateTags();
    SetFireTemplateTags();
    SetFlyingTemplateTags();
    SetEffects3TemplateTags();
    SetIceTemplateTags();
    SetPsychicTemplateTags();
    InitPrioritiesForVisibleBattlers();
    UpdateOamPriorityInAllHealthboxes(0);
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        Critter *party = GetBattlerSide(battler) == B_SIDE_OPPONENT ? gEnemyParty : gPlayerParty;
        u16 slot = gBattlerPartyIndexes[battler];
        gAnimBattlerSpecies[battler] =
            slot < PARTY_SIZE ? (u16)GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES, nullptr) : 0;
    }
    sAnimMoveIndex = isMoveAnim ? tableId : 0;
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    sCritterAnimTaskIdArray[0] = sCritterAnimTaskIdArray[1] = ANIM_BG_TASK_NONE;
    PcAddr entry = tableId < TableCount(animsTable) ? animsTable[tableId] : 0;
    SetScriptPosition(nullptr);
    sBattleAnimScriptRetAddr = nullptr;
    sAnimScriptFailing = FALSE;
    if (entry != 0 && PcObjectRoom(entry) == 0)
        AnimFault("entry %u names no script place", (unsigned)tableId);
    else if (entry != 0)
        SetScriptPosition(static_cast<const u8 *>(PcPtrAt(entry)));
    gAnimScriptActive = TRUE;
    sAnimFramesToWait = 0;
    sAnimScriptFrames = 0;
    sAnimKind = TableKind(animsTable);
    sAnimEntry = tableId;
    sOwnedSprites = 0;
    sOwnedTasks = 0;
    gAnimScriptCallback = RunAnimScriptCommand;
    for (u16 &slot : sAnimSpriteIndexArray)
        slot = ANIM_SLOT_FREE;
    if (isMoveAnim && IsQuietMove(tableId))
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 128);
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    gBattle_WIN1H = 0;
    gBattle_WIN1V = 0;
}

void DoMoveAnim(u16 move)
{
    gBattleAnimAttacker = gBattlerAttacker;
    gBattleAnimTarget = gBattlerTarget;
    LaunchBattleAnimation(gBattleAnims_Moves, move, TRUE);
}

// --- Polling ---

static void StopSoundEffects(void)
{
    sq4MPlayStop(&gMPlayInfo_SE1);
    sq4MPlayStop(&gMPlayInfo_SE2);
}

// The sound wait of end and waitsound: TRUE (the script waits a frame)
// while a sound effect plays, for at most 90 polls; on the 91st both
// effect players are stopped and the script goes on.
static bool8 SoundHoldsScript(void)
{
    if (IsSEPlaying())
    {
        if (++sSoundAnimFramesToWait <= ANIM_SOUND_WAIT_FRAMES)
        {
            sAnimFramesToWait = 1;
            return TRUE;
        }
        StopSoundEffects();
    }
    sSoundAnimFramesToWait = 0;
    return FALSE;
}

// The ending rule: waits for what the script started and a playing sound,
// then frees the graphics slots, restores the music and the priorities.
static void AnimScriptEnd(void)
{
    if (gAnimVisualTaskCount != 0 || gAnimSoundTaskCount != 0 || sCritterAnimTaskIdArray[0] != ANIM_BG_TASK_NONE ||
        sCritterAnimTaskIdArray[1] != ANIM_BG_TASK_NONE)
    {
        sSoundAnimFramesToWait = 0;
        sAnimFramesToWait = 1;
        return;
    }
    if (SoundHoldsScript())
        return;
    for (u16 &slot : sAnimSpriteIndexArray)
    {
        if (slot != ANIM_SLOT_FREE)
        {
            FreeSlotGraphics(slot);
            slot = ANIM_SLOT_FREE;
        }
    }
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    InitPrioritiesForVisibleBattlers();
    UpdateOamPriorityInAllHealthboxes(1);
    gAnimScriptActive = FALSE;
}

static Sprite *BattlerSprite(u8 battler);

// Ends a script that has run for ANIM_SCRIPT_FRAME_LIMIT polls: the sprites
// and tasks its commands made, its layers and its sounds go, and the
// script ends as at end, so the battle goes on.
static void CutAnimScript(void)
{
    fprintf(stderr, "battle anim: %s %u still running after %u frames (60 seconds): ended\n", sAnimKind,
            (unsigned)sAnimEntry, (unsigned)ANIM_SCRIPT_FRAME_LIMIT);
    sAnimScriptFailing = TRUE;
    SetScriptPosition(nullptr);
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        Sprite *sprite = &gSprites[i];
        if ((sOwnedSprites >> i & 1) && sprite->inUse && sprite->template_ == sOwnedTemplates[i])
        {
            FreeSpriteOamMatrix(sprite);
            DestroySprite(sprite);
        }
    }
    for (u8 i = 0; i < NUM_TASKS; i++)
    {
        if ((sOwnedTasks >> i & 1) && gTasks[i].isActive)
            DestroyTask(i);
    }
    sOwnedSprites = 0;
    sOwnedTasks = 0;
    for (u8 &entry : sCritterAnimTaskIdArray)
    {
        if (entry < NUM_TASKS && gTasks[entry].isActive && gTasks[entry].func == Task_InitUpdateCritterBg)
        {
            Sprite *sprite = BattlerSprite((u8)gTasks[entry].data[6]);
            if (sprite != nullptr)
                sprite->invisible = FALSE;
            ResetBattleAnimBg(gTasks[entry].data[5] != 0);
            DestroyTask(entry);
        }
        entry = ANIM_BG_TASK_NONE;
    }
    if (gScanlineEffect.state != 0)
        ScanlineEffect_Stop();
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    gBattle_WIN1H = 0;
    gBattle_WIN1V = 0;
    StopSoundEffects();
    gAnimVisualTaskCount = 0;
    gAnimSoundTaskCount = 0;
    sAnimFramesToWait = 0;
    gAnimScriptCallback = RunAnimScriptCommand;
    AnimScriptEnd();
}

// TRUE (the script was cut) on the poll after the limit.
static bool8 AnimScriptOverran(void)
{
    if (!gAnimScriptActive || ++sAnimScriptFrames <= ANIM_SCRIPT_FRAME_LIMIT)
        return FALSE;
    CutAnimScript();
    return TRUE;
}

// Runs the command with that opcode (0-47).
static void RunCommand(u8 opcode);

void RunAnimScriptCommand(void)
{
    if (AnimScriptOverran())
        return;
    u32 budget = ANIM_COMMANDS_PER_POLL;
    do
    {
        if (!sAnimScriptFailing && sBattleAnimScriptPtr != nullptr)
        {
            if (budget-- == 0)
                AnimFault("%u commands in one poll", (unsigned)ANIM_COMMANDS_PER_POLL);
            else if (HaveBytes(1) && sBattleAnimScriptPtr[0] >= BATTLE_ANIM_COMMAND_COUNT)
                AnimFault("opcode %u", (unsigned)sBattleAnimScriptPtr[0]);
            else if (!sAnimScriptFailing)
            {
                RunCommand(sBattleAnimScriptPtr[0]);
                continue;
            }
        }
        AnimScriptEnd();
    } while (sAnimFramesToWait == 0 && gAnimScriptActive);
}

void WaitAnimFrameCount(void)
{
    if (AnimScriptOverran())
        return;
    if (sAnimFramesToWait > 0)
    {
        sAnimFramesToWait--;
    }
    else
    {
        gAnimScriptCallback = RunAnimScriptCommand;
        sAnimFramesToWait = 0;
    }
}

// --- Counted objects ---

void DestroyAnimSprite(Sprite *sprite)
{
    ReleaseSprite(sprite);
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
    if (gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
}

void DestroyAnimVisualTask(u8 taskId)
{
    ReleaseTask(taskId);
    DestroyTask(taskId);
    if (gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
}

void DestroyAnimSoundTask(u8 taskId)
{
    ReleaseTask(taskId);
    DestroyTask(taskId);
    if (gAnimSoundTaskCount != 0)
        gAnimSoundTaskCount--;
}

bool8 IsSpeciesNotGlyphet(u16 species)
{
    return species != SPECIES_GLYPHET;
}

// --- Commands ---

// The command's fixed bytes are there, or a fault is reported.
#define NEED_COMMAND(op)           \
    if (!HaveBytes(sCommandSize[op])) \
        return;

static void Advance(u32 bytes)
{
    sBattleAnimScriptPtr += bytes;
}

bool8 LoadAnimGfxByIndex(u16 index)
{
    if (index >= ANIM_GFX_COUNT)
        return FALSE;
    const StoredSpriteSheet &pic = gBattleAnimPicTable[index];
    const StoredSpritePalette &pal = gBattleAnimPaletteTable[index];
    const u32 *picData = static_cast<const u32 *>(PcPtrAtChecked(pic.data, 4));
    const u32 *palData = static_cast<const u32 *>(PcPtrAtChecked(pal.data, 4));
    if (picData != nullptr)
    {
        CompressedSpriteSheet sheet = {picData, pic.size, pic.tag};
        LoadCompressedSpriteSheetUsingHeap(&sheet);
    }
    if (palData != nullptr)
    {
        CompressedSpritePalette palette = {palData, pal.tag};
        LoadCompressedSpritePaletteUsingHeap(&palette);
    }
    return picData != nullptr || palData != nullptr;
}

static void Cmd_loadspritegfx(void)
{
    NEED_COMMAND(0);
    u16 index = (u16)(Read16(sBattleAnimScriptPtr + 1) - ANIM_GFX_TAG_BASE);
    if (LoadAnimGfxByIndex(index))
        AddSpriteIndex(index);
    Advance(3);
    sAnimFramesToWait = 1;
    gAnimScriptCallback = WaitAnimFrameCount;
}

static void Cmd_unloadspritegfx(void)
{
    NEED_COMMAND(1);
    u16 index = (u16)(Read16(sBattleAnimScriptPtr + 1) - ANIM_GFX_TAG_BASE);
    if (index < ANIM_GFX_COUNT)
    {
        FreeSlotGraphics(index);
        ClearSpriteIndex(index);
    }
    Advance(3);
}

static void Cmd_createsprite(void)
{
    u32 size = ListCommandSize(6);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr templateAddr = Read32(p + 1);
    const SpriteTemplate *template_ =
        static_cast<const SpriteTemplate *>(PcGameRecordAt(templateAddr, sizeof(SpriteTemplate)));
    if (template_ == nullptr)
    {
        AnimFault("sprite template 0x%08X is not registered", (unsigned)templateAddr);
        return;
    }
    u8 selector = p[5];
    CopyArgs(p + 6);
    u8 reference = (selector & 0x80) ? gBattleAnimTarget : gBattleAnimAttacker;
    u8 v = selector & 0x7F;
    s32 offset = v < 64 ? -(s32)v : (s32)v - 64;
    s32 subpriority = GetBattlerSpriteSubpriority(reference) + offset;
    if (subpriority < 3)
        subpriority = 3;
    s16 x = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    s16 y = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    Advance(size);
    // Counted before the sprite's first callback runs, which may already
    // destroy it; a sprite that could not be made is not counted.
    gAnimVisualTaskCount++;
    u8 spriteId = CreateSpriteAndAnimate(template_, x, y, (u8)subpriority);
    if (spriteId == MAX_SPRITES && gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
    else if (spriteId < MAX_SPRITES && gSprites[spriteId].template_ == template_)
        OwnSprite(spriteId);
}

static void Cmd_createvisualtask(void)
{
    u32 size = ListCommandSize(6);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr funcAddr = Read32(p + 1);
    TaskFunc func = PcGameFuncAs<TaskFunc>(funcAddr);
    if (func == nullptr)
    {
        AnimFault("task function 0x%08X is not a registered task", (unsigned)funcAddr);
        return;
    }
    u8 priority = p[5];
    CopyArgs(p + 6);
    Advance(size);
    u8 taskId = CreateTask(func, priority);
    if (taskId == TASK_NONE)
    {
        fprintf(stderr, "battle anim: no task slot for a visual task\n");
        return;
    }
    // Counted before its first run, which may already end it.
    gAnimVisualTaskCount++;
    OwnTask(taskId);
    func(taskId);
}

static void Cmd_delay(void)
{
    NEED_COMMAND(4);
    u8 frames = sBattleAnimScriptPtr[1];
    sAnimFramesToWait = frames == 0 ? (s8)-1 : (s8)frames;
    gAnimScriptCallback = WaitAnimFrameCount;
    Advance(2);
}

static void Cmd_waitforvisualfinish(void)
{
    if (gAnimVisualTaskCount != 0)
    {
        sAnimFramesToWait = 1;
        return;
    }
    Advance(1);
    sAnimFramesToWait = 0;
}

static void Cmd_nop(void)
{
    Advance(1);
}

static void Cmd_end(void)
{
    AnimScriptEnd();
}

static void Cmd_call(void)
{
    NEED_COMMAND(14);
    sBattleAnimScriptRetAddr = sBattleAnimScriptPtr + 5;
    sRetAddrPlaceEnd = sScriptPlaceEnd;
    JumpTo(Read32(sBattleAnimScriptPtr + 1));
}

static void Cmd_return(void)
{
    if (sBattleAnimScriptRetAddr == nullptr)
    {
        AnimFault("return without a call");
        return;
    }
    sBattleAnimScriptPtr = sBattleAnimScriptRetAddr;
    sScriptPlaceEnd = sRetAddrPlaceEnd;
}

static bool8 ArgIndexFits(u8 index)
{
    if (index < ANIM_ARGS_STORE)
        return TRUE;
    AnimFault("argument index %u", (unsigned)index);
    return FALSE;
}

static void Cmd_setarg(void)
{
    NEED_COMMAND(16);
    u8 index = sBattleAnimScriptPtr[1];
    if (!ArgIndexFits(index))
        return;
    gBattleAnimArgs[index] = (s16)Read16(sBattleAnimScriptPtr + 2);
    Advance(4);
}

static void Cmd_choosetwoturnanim(void)
{
    NEED_COMMAND(17);
    JumpTo(Read32(sBattleAnimScriptPtr + ((gAnimMoveTurn & 1) ? 5 : 1)));
}

static void Cmd_jumpifmoveturn(void)
{
    NEED_COMMAND(18);
    if (gAnimMoveTurn == sBattleAnimScriptPtr[1])
        JumpTo(Read32(sBattleAnimScriptPtr + 2));
    else
        Advance(6);
}

static void Cmd_goto(void)
{
    NEED_COMMAND(19);
    JumpTo(Read32(sBattleAnimScriptPtr + 1));
}

static void Cmd_jumpargeq(void)
{
    NEED_COMMAND(33);
    u8 index = sBattleAnimScriptPtr[1];
    if (!ArgIndexFits(index))
        return;
    if (gBattleAnimArgs[index] == (s16)Read16(sBattleAnimScriptPtr + 2))
        JumpTo(Read32(sBattleAnimScriptPtr + 4));
    else
        Advance(8);
}

static void Cmd_jumpifcontest(void)
{
    NEED_COMMAND(36);
    Advance(5);
}

// --- Sound ---

#define SOUND_TASK_PRIORITY 1

static bool8 StatusAnimActive(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT && gBattleSpritesDataPtr != nullptr &&
           gBattleSpritesDataPtr->healthBoxesData[battler].statusAnimActive;
}

static s16 ClampPan(s16 pan)
{
    return pan < SOUND_PAN_ATTACKER ? SOUND_PAN_ATTACKER : pan > SOUND_PAN_TARGET ? SOUND_PAN_TARGET : pan;
}

// During a status animation the sound sits at the attacker's side.
static s8 StatusAnimPan(void)
{
    return GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER ? SOUND_PAN_TARGET : SOUND_PAN_ATTACKER;
}

s8 BattleAnimAdjustPanning(s8 pan)
{
    if (StatusAnimActive(gBattleAnimAttacker))
        return StatusAnimPan();
    bool8 targetOnPlayerSide = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER;
    s16 result;
    if (GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER)
    {
        if (targetOnPlayerSide)
            result = (pan == SOUND_PAN_TARGET || pan == SOUND_PAN_ATTACKER) ? SOUND_PAN_ATTACKER : (s16)-pan;
        else
            result = pan;
    }
    else
    {
        if (targetOnPlayerSide)
            result = (s16)-pan;
        else
            result = pan == SOUND_PAN_ATTACKER ? SOUND_PAN_TARGET : pan;
    }
    return (s8)ClampPan(result);
}

s8 BattleAnimAdjustPanning2(s8 pan)
{
    if (StatusAnimActive(gBattleAnimAttacker))
        return StatusAnimPan();
    return GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER ? pan : (s8)-pan;
}

s16 KeepPanInRange(s16 panArg, s32 oldPan)
{
    (void)oldPan;
    return ClampPan(panArg);
}

s16 CalculatePanIncrement(s16 sourcePan, s16 targetPan, s16 incrementPan)
{
    s16 size = (s16)(incrementPan < 0 ? -incrementPan : incrementPan);
    if (sourcePan < targetPan)
        return size;
    if (sourcePan > targetPan)
        return (s16)-size;
    return 0;
}

#define tStartPan data[0]
#define tTargetPan data[1]
#define tPanStep data[2]
#define tPanDelay data[3]
#define tCurrentPan data[4]
#define tFrames data[8]

void Task_PanFromInitialToTarget(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames++ < task->tPanDelay)
        return;
    task->tFrames = 0;
    task->tCurrentPan = (s16)(task->tCurrentPan + task->tPanStep);
    s16 current = task->tCurrentPan, target = task->tTargetPan, start = task->tStartPan, step = task->tPanStep;
    // A step of 0, or one that points away from the target (or a sweep
    // that starts on it), would never reach it: such a sweep ends now.
    bool8 towards = FALSE;
    if (start != target)
        towards = start < target ? step > 0 : step < 0;
    bool8 arrived = !towards || (start < target ? current >= target : current <= target);
    if (arrived)
    {
        DestroyAnimSoundTask(taskId);
        SE12PanpotControl((s8)ClampPan(target));
    }
    else
    {
        SE12PanpotControl((s8)ClampPan(current));
    }
}

#undef tStartPan
#undef tTargetPan
#undef tPanStep
#undef tPanDelay
#undef tCurrentPan
#undef tFrames

#define tSong data[0]
#define tPan data[1]
#define tInterval data[2]
#define tPlaysLeft data[3]
#define tFrames data[8]

void Task_LoopAndPlaySE(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames++ < task->tInterval)
        return;
    task->tFrames = 0;
    task->tPlaysLeft--;
    PlaySE12WithPanning((u16)task->tSong, (s8)task->tPan);
    if ((u8)task->tPlaysLeft == 0)
        DestroyAnimSoundTask(taskId);
}

#undef tInterval
#undef tPlaysLeft
#undef tFrames

#define tFramesLeft data[2]

void Task_WaitAndPlaySE(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFramesLeft-- > 0)
        return;
    PlaySE12WithPanning((u16)task->tSong, (s8)task->tPan);
    DestroyAnimSoundTask(taskId);
}

#undef tSong
#undef tPan
#undef tFramesLeft

// A counted sound task with its first words; TASK_NONE (reported) when no
// slot is free.
static u8 CreateSoundTask(TaskFunc func, std::initializer_list<s16> words)
{
    u8 taskId = CreateTask(func, SOUND_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        fprintf(stderr, "battle anim: no task slot for a sound task\n");
        return TASK_NONE;
    }
    u32 i = 0;
    for (s16 word : words)
        gTasks[taskId].data[i++] = word;
    gAnimSoundTaskCount++;
    OwnTask(taskId);
    return taskId;
}

static void Cmd_playse(void)
{
    NEED_COMMAND(9);
    PlaySE(Read16(sBattleAnimScriptPtr + 1));
    Advance(3);
}

static void Cmd_playsewithpan(void)
{
    NEED_COMMAND(25);
    const u8 *p = sBattleAnimScriptPtr;
    PlaySE12WithPanning(Read16(p + 1), BattleAnimAdjustPanning((s8)p[3]));
    Advance(4);
}

static void Cmd_setpan(void)
{
    NEED_COMMAND(26);
    SE12PanpotControl(BattleAnimAdjustPanning((s8)sBattleAnimScriptPtr[1]));
    Advance(2);
}

enum PanAdjust
{
    PAN_ADJUST_TARGETS,
    PAN_ADJUST_NONE,
    PAN_ADJUST_ALL,
};

static void PanCommand(u8 opcode, PanAdjust adjust)
{
    NEED_COMMAND(opcode);
    const u8 *p = sBattleAnimScriptPtr;
    u16 song = Read16(p + 1);
    s16 from = (s8)p[3], to = (s8)p[4], step = (s8)p[5];
    u8 delay = p[6];
    Advance(7);
    switch (adjust)
    {
    case PAN_ADJUST_TARGETS:
        from = BattleAnimAdjustPanning((s8)from);
        to = BattleAnimAdjustPanning((s8)to);
        step = CalculatePanIncrement(from, to, step);
        break;
    case PAN_ADJUST_ALL:
        from = BattleAnimAdjustPanning2((s8)from);
        to = BattleAnimAdjustPanning2((s8)to);
        step = BattleAnimAdjustPanning2((s8)step);
        break;
    case PAN_ADJUST_NONE:
        break;
    }
    // The written and the side-flipped forms are not clamped by their
    // adjustment; every pan the sweep sets stays within -64..63.
    from = ClampPan(from);
    to = ClampPan(to);
    CreateSoundTask(Task_PanFromInitialToTarget, {from, to, step, delay, from});
    PlaySE12WithPanning(song, (s8)from);
}

static void Cmd_panse(void)
{
    PanCommand(27, PAN_ADJUST_TARGETS);
}

static void Cmd_panse_adjustnone(void)
{
    PanCommand(38, PAN_ADJUST_NONE);
}

static void Cmd_panse_adjustall(void)
{
    PanCommand(39, PAN_ADJUST_ALL);
}

static void Cmd_loopsewithpan(void)
{
    NEED_COMMAND(28);
    const u8 *p = sBattleAnimScriptPtr;
    s16 song = (s16)Read16(p + 1), pan = BattleAnimAdjustPanning((s8)p[3]), interval = p[4], count = p[5];
    Advance(6);
    u8 taskId = CreateSoundTask(Task_LoopAndPlaySE, {song, pan, interval, count});
    if (taskId == TASK_NONE)
        return;
    gTasks[taskId].data[8] = interval;
    Task_LoopAndPlaySE(taskId);
    // The task pass of this same frame runs the task once more: that run
    // does not count, so that every play is interval + 1 frames after the
    // one before, the first included.
    if (gTasks[taskId].isActive && gTasks[taskId].func == Task_LoopAndPlaySE)
        gTasks[taskId].data[8] = -1;
}

static void Cmd_waitplaysewithpan(void)
{
    NEED_COMMAND(29);
    const u8 *p = sBattleAnimScriptPtr;
    CreateSoundTask(Task_WaitAndPlaySE, {(s16)Read16(p + 1), BattleAnimAdjustPanning((s8)p[3]), p[4]});
    Advance(5);
}

static void Cmd_createsoundtask(void)
{
    u32 size = ListCommandSize(5);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr funcAddr = Read32(p + 1);
    TaskFunc func = PcGameFuncAs<TaskFunc>(funcAddr);
    if (func == nullptr)
    {
        AnimFault("task function 0x%08X is not a registered task", (unsigned)funcAddr);
        return;
    }
    CopyArgs(p + 5);
    Advance(size);
    u8 taskId = CreateSoundTask(func, {});
    // Counted before its first run, which may already end it.
    if (taskId != TASK_NONE)
        func(taskId);
}

static void Cmd_waitsound(void)
{
    if (gAnimSoundTaskCount != 0)
    {
        sSoundAnimFramesToWait = 0;
        sAnimFramesToWait = 1;
        return;
    }
    if (SoundHoldsScript())
        return;
    Advance(1);
    sAnimFramesToWait = 0;
}

static void Cmd_stopsound(void)
{
    StopSoundEffects();
    Advance(1);
}
// --- Battler backgrounds ---

#define ANIM_BG1_VRAM_TILES 0x4000
#define ANIM_BG2_VRAM_TILES 0x6000
#define ANIM_BG1_VRAM_TILEMAP 0xE000
#define ANIM_BG2_VRAM_TILEMAP 0xF000
#define ANIM_BG_VRAM_TILES_SIZE 0x2000
#define ANIM_BG_VRAM_TILEMAP_SIZE 0x1000
// Anim BG2 works in the second halves of the shared work buffers.
#define ANIM_BG2_TILE_BUFFER_OFFSET 0x1000
#define ANIM_BG2_TILEMAP_BUFFER_OFFSET 0x800
#define ANIM_BG_HALF_TILES 0x1000
#define ANIM_BG_HALF_TILEMAP 0x800
#define DMA3_32BIT 1
#define CRITTER_BG_TASK_PRIORITY 10
#define CLEAR_BG_TASK_PRIORITY 5

static Sprite *BattlerSprite(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[gBattlerSpriteIds[battler]];
}

static void SetLayerScroll(bool8 toBG2, u16 x, u16 y)
{
    if (toBG2)
    {
        gBattle_BG2_X = x;
        gBattle_BG2_Y = y;
    }
    else
    {
        gBattle_BG1_X = x;
        gBattle_BG1_Y = y;
    }
}

void MoveBattlerSpriteToBG(u8 battler, bool8 toBG_2)
{
    Sprite *sprite = BattlerSprite(battler);
    if (sprite == nullptr)
        return;
    RequestDma3Fill(0, gPcVram + (toBG_2 ? ANIM_BG2_VRAM_TILES : ANIM_BG1_VRAM_TILES), ANIM_BG_VRAM_TILES_SIZE,
                    DMA3_32BIT);
    RequestDma3Fill(0, gPcVram + (toBG_2 ? ANIM_BG2_VRAM_TILEMAP : ANIM_BG1_VRAM_TILEMAP), ANIM_BG_VRAM_TILEMAP_SIZE,
                    DMA3_32BIT);
    BattleAnimBgData data;
    if (toBG_2)
        GetBattleAnimBgData(&data, 2);
    else
        GetBattleAnimBg1Data(&data);
    u8 *tiles = data.bgTiles;
    u16 *tilemap = data.bgTilemap;
    if (tiles != nullptr && tilemap != nullptr)
    {
        if (toBG_2)
        {
            tiles += ANIM_BG2_TILE_BUFFER_OFFSET;
            tilemap += ANIM_BG2_TILEMAP_BUFFER_OFFSET / 2;
        }
        CpuFill32(0, tiles, ANIM_BG_HALF_TILES);
        CpuFill32(0, tilemap, ANIM_BG_HALF_TILEMAP);
    }
    u8 layer = data.bgId;
    SetAnimBgAttribute(layer, BG_ANIM_PRIORITY, 2);
    SetAnimBgAttribute(layer, BG_ANIM_SCREEN_SIZE, 1);
    SetAnimBgAttribute(layer, BG_ANIM_AREA_OVERFLOW_MODE, 0);

    u16 x = (u16)(32 - (sprite->x + sprite->x2));
    u16 y = (u16)(32 - (sprite->y + sprite->y2));
    SetLayerScroll(toBG_2, x, y);
    SetGpuReg(toBG_2 ? REG_OFFSET_BG2HOFS : REG_OFFSET_BG1HOFS, x);
    SetGpuReg(toBG_2 ? REG_OFFSET_BG2VOFS : REG_OFFSET_BG1VOFS, y);
    sprite->invisible = TRUE;

    const u16 *colours = &gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 16 * battler];
    LoadPalette(colours, (u16)(data.paletteId * 16), PLTT_SIZE_4BPP);
    memcpy(gPcPltt + data.paletteId * PLTT_SIZE_4BPP, colours, PLTT_SIZE_4BPP);

    CopyBattlerSpriteToBg(layer, 0, 0, GetBattlerPosition(battler), data.paletteId, tiles, tilemap, data.tilesOffset);
}

void ResetBattleAnimBg(bool8 toBG2)
{
    InitBattleAnimBg(toBG2 ? 2 : 1);
    SetLayerScroll(toBG2, 0, 0);
}

#define tSpriteId data[0]
#define tSpriteX data[1]
#define tSpriteY data[2]
#define tBgX data[3]
#define tBgY data[4]
#define tToBG2 data[5]
#define tBattler data[6]

void Task_InitUpdateCritterBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->tSpriteId;
    u8 battler = (u8)task->tBattler;
    if (spriteId >= MAX_SPRITES || battler >= MAX_BATTLERS_COUNT)
        return;
    const Sprite &sprite = gSprites[spriteId];
    u16 x = (u16)(task->tBgX + task->tSpriteX - (sprite.x + sprite.x2));
    u16 y = (u16)(task->tBgY + task->tSpriteY - (sprite.y + sprite.y2));
    SetLayerScroll(task->tToBG2 != 0, x, y);
    u8 palette = task->tToBG2 ? ANIM_BG2_PALETTE : ANIM_BG1_PALETTE;
    memcpy(&gPlttBufferFaded[palette * 16], &gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 * battler], PLTT_SIZE_4BPP);
}

// Copies the battler into its layer (static: the sprite stays shown and no
// task follows it); the follow task's id, or ANIM_BG_TASK_NONE.
static u8 CopyBattlerToBg(u8 battler, bool8 follow)
{
    if (!IsBattlerSpriteVisible(battler))
        return ANIM_BG_TASK_NONE;
    u8 position = GetBattlerPosition(battler);
    bool8 toBG2 = !(position == B_POSITION_OPPONENT_LEFT || position == B_POSITION_PLAYER_RIGHT);
    MoveBattlerSpriteToBG(battler, toBG2);
    Sprite *sprite = BattlerSprite(battler);
    if (sprite == nullptr)
        return ANIM_BG_TASK_NONE;
    if (!follow)
    {
        sprite->invisible = FALSE;
        return ANIM_BG_TASK_NONE;
    }
    u8 taskId = CreateTask(Task_InitUpdateCritterBg, CRITTER_BG_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        // Nothing would follow or clear the copy: the sprite stays shown.
        sprite->invisible = FALSE;
        return ANIM_BG_TASK_NONE;
    }
    Task *task = &gTasks[taskId];
    task->tSpriteId = gBattlerSpriteIds[battler];
    task->tSpriteX = (s16)(sprite->x + sprite->x2);
    task->tSpriteY = (s16)(sprite->y + sprite->y2);
    task->tBgX = (s16)(toBG2 ? gBattle_BG2_X : gBattle_BG1_X);
    task->tBgY = (s16)(toBG2 ? gBattle_BG2_Y : gBattle_BG1_Y);
    task->tToBG2 = toBG2;
    task->tBattler = battler;
    return taskId;
}

#undef tSpriteId
#undef tSpriteX
#undef tSpriteY
#undef tBgX
#undef tBgY
#undef tToBG2
#undef tBattler

static u8 BgCommandBattler(u8 selector)
{
    return (selector == 0 || selector == 2) ? gBattleAnimAttacker : gBattleAnimTarget;
}

static void CritterBgCommand(bool8 follow)
{
    NEED_COMMAND(10);
    u8 battler = BgCommandBattler(sBattleAnimScriptPtr[1]);
    u8 first = CopyBattlerToBg(battler, follow);
    u8 second = CopyBattlerToBg(battler ^ BIT_FLANK, follow);
    if (follow)
    {
        sCritterAnimTaskIdArray[0] = first;
        sCritterAnimTaskIdArray[1] = second;
    }
    Advance(2);
}

static void Cmd_critterbg(void)
{
    CritterBgCommand(TRUE);
}

static void Cmd_critterbg_static(void)
{
    CritterBgCommand(FALSE);
}

// The selector a clear command records: 2 for the attacker, 3 for the
// target named by 1, else the value itself.
static u8 ClearSelector(u8 selector)
{
    if (selector == 0 || selector == 2)
        return 2;
    return selector == 1 ? 3 : selector;
}

static void ShowBattlerSprite(u8 battler)
{
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
        sprite->invisible = FALSE;
}

#define tSelector data[0]
#define tRuns data[1]
#define tBattler data[2]

// The layers of a battler and of its partner.
static void BattlerLayers(u8 battler, bool8 *ownBG2, bool8 *partnerBG2)
{
    u8 position = GetBattlerPosition(battler);
    bool8 onBG1 = position == B_POSITION_OPPONENT_LEFT || position == B_POSITION_PLAYER_RIGHT;
    *ownBG2 = !onBG1;
    *partnerBG2 = onBG1;
}

static void ClearFollowedBg(u8 entry, bool8 toBG2)
{
    if (sCritterAnimTaskIdArray[entry] == ANIM_BG_TASK_NONE)
        return;
    ResetBattleAnimBg(toBG2);
    DestroyTask(sCritterAnimTaskIdArray[entry]);
    sCritterAnimTaskIdArray[entry] = ANIM_BG_TASK_NONE;
}

static void ClearCritterBgNow(s16 selector, u8 battler)
{
    bool8 ownBG2, partnerBG2;
    BattlerLayers(battler, &ownBG2, &partnerBG2);
    ClearFollowedBg(0, ownBG2);
    if (selector > 1)
        ClearFollowedBg(1, partnerBG2);
}

void Task_ClearCritterBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tRuns++ == 0)
        return;
    ClearCritterBgNow(task->tSelector, (u8)task->tBattler);
    DestroyTask(taskId);
}

static void ClearCritterBgStaticNow(s16 selector, u8 battler)
{
    bool8 ownBG2, partnerBG2;
    BattlerLayers(battler, &ownBG2, &partnerBG2);
    if (IsBattlerSpriteVisible(battler))
        ResetBattleAnimBg(ownBG2);
    if (selector > 1 && IsBattlerSpriteVisible(battler ^ BIT_FLANK))
        ResetBattleAnimBg(partnerBG2);
}

void Task_ClearCritterBgStatic(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tRuns++ == 0)
        return;
    ClearCritterBgStaticNow(task->tSelector, (u8)task->tBattler);
    DestroyTask(taskId);
}

// Starts a clear task; without a task slot the layers are cleared at once.
static void StartClearTask(TaskFunc func, s16 selector, u8 battler, void (*now)(s16, u8))
{
    u8 taskId = CreateTask(func, CLEAR_BG_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        now(selector, battler);
        return;
    }
    gTasks[taskId].tSelector = selector;
    gTasks[taskId].tBattler = battler;
}

#undef tSelector
#undef tRuns
#undef tBattler

static void Cmd_clearcritterbg(void)
{
    NEED_COMMAND(11);
    u8 selector = sBattleAnimScriptPtr[1];
    u8 battler = BgCommandBattler(selector);
    u8 kept = 0;
    if (sCritterAnimTaskIdArray[0] != ANIM_BG_TASK_NONE)
        ShowBattlerSprite(battler);
    if (sCritterAnimTaskIdArray[1] != ANIM_BG_TASK_NONE)
    {
        ShowBattlerSprite(battler ^ BIT_FLANK);
        kept = ClearSelector(selector);
    }
    Advance(2);
    StartClearTask(Task_ClearCritterBg, kept, battler, ClearCritterBgNow);
}

static void Cmd_clearcritterbg_static(void)
{
    NEED_COMMAND(35);
    u8 selector = sBattleAnimScriptPtr[1];
    u8 battler = BgCommandBattler(selector);
    u8 kept = 0;
    if (IsBattlerSpriteVisible(battler))
        ShowBattlerSprite(battler);
    if (IsBattlerSpriteVisible(battler ^ BIT_FLANK))
    {
        ShowBattlerSprite(battler ^ BIT_FLANK);
        kept = ClearSelector(selector);
    }
    Advance(2);
    StartClearTask(Task_ClearCritterBgStatic, kept, battler, ClearCritterBgStaticNow);
}

// --- Blend, priority and visibility ---

#define BLDCNT_ALPHA_ALL_TARGETS 0x3F40

static void Cmd_setalpha(void)
{
    NEED_COMMAND(12);
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALPHA_ALL_TARGETS);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(sBattleAnimScriptPtr[1] | sBattleAnimScriptPtr[2] << 8));
    Advance(3);
}

static void Cmd_setbldcnt(void)
{
    NEED_COMMAND(30);
    SetGpuReg(REG_OFFSET_BLDCNT, Read16(sBattleAnimScriptPtr + 1));
    Advance(3);
}

static void Cmd_blendoff(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    Advance(1);
}

static void SplitBgPriorities(void)
{
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 2);
}

static void SplitBgPrioritiesFor(u8 selector)
{
    u8 position = GetBattlerPosition(selector == 0 ? gBattleAnimAttacker : gBattleAnimTarget);
    if (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT)
        SplitBgPriorities();
}

static void Cmd_splitbgprio(void)
{
    NEED_COMMAND(40);
    SplitBgPrioritiesFor(sBattleAnimScriptPtr[1]);
    Advance(2);
}

static void Cmd_splitbgprio_all(void)
{
    SplitBgPriorities();
    Advance(1);
}

static void Cmd_splitbgprio_foes(void)
{
    NEED_COMMAND(42);
    if (GetBattlerSide(gBattleAnimAttacker) != GetBattlerSide(gBattleAnimTarget))
        SplitBgPrioritiesFor(sBattleAnimScriptPtr[1]);
    Advance(2);
}

static void SetSelectorInvisible(bool8 invisible)
{
    NEED_COMMAND(43);
    u8 spriteId = GetAnimBattlerSpriteId(sBattleAnimScriptPtr[1]);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].invisible = invisible;
    Advance(2);
}

static void Cmd_invisible(void)
{
    SetSelectorInvisible(TRUE);
}

static void Cmd_visible(void)
{
    SetSelectorInvisible(FALSE);
}

static void TeamAttack(bool8 moveBack)
{
    NEED_COMMAND(45);
    u8 selector = sBattleAnimScriptPtr[1];
    Advance(2);
    if (!IsDoubleBattle() || GetBattlerSide(gBattleAnimAttacker) != GetBattlerSide(gBattleAnimTarget))
        return;
    u8 battler = selector == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    u8 rank = GetBattlerSpriteBGPriorityRank(battler);
    u8 spriteId = GetAnimBattlerSpriteId(selector == 0 ? 0 : 1);
    if (spriteId >= MAX_SPRITES)
        return;
    if (!moveBack)
    {
        if (rank == 2)
            gSprites[spriteId].oam.priority = 2;
        return;
    }
    gSprites[spriteId].invisible = FALSE;
    if (rank == 2)
    {
        gSprites[spriteId].oam.priority = 3;
        ResetBattleAnimBg(TRUE);
    }
    else
    {
        ResetBattleAnimBg(FALSE);
    }
}

static void Cmd_teamattack_moveback(void)
{
    TeamAttack(TRUE);
}

static void Cmd_teamattack_movefwd(void)
{
    TeamAttack(FALSE);
}

// --- Background fades ---

#define BG3_TILES_VRAM 0x8000
#define BG3_TILEMAP_VRAM 0xD000
#define BATTLE_BG_PALETTE_OFFSET 0x20
#define FADE_BLDCNT_BG3_DARKEN 0xE8
#define FADE_TO_BG_TASK_PRIORITY 5
#define FADE_DEFAULT_BG -1

void LoadMoveBg(u16 bgId)
{
    if (bgId >= ANIM_BACKGROUND_COUNT)
        return;
    const BattleAnimBackground &bg = gBattleAnimBackgroundTable[bgId];
    const void *image = PcPtrAtChecked(bg.image, COMPRESSED_DATA_HEADER_SIZE);
    const void *palette = PcPtrAtChecked(bg.palette, COMPRESSED_DATA_HEADER_SIZE);
    const void *tilemap = PcPtrAtChecked(bg.tilemap, COMPRESSED_DATA_HEADER_SIZE);
    if (image == nullptr || palette == nullptr || tilemap == nullptr)
        return;
    LZDecompressVram(tilemap, gPcVram + BG3_TILEMAP_VRAM);
    LZDecompressVram(image, gPcVram + BG3_TILES_VRAM);
    LoadCompressedPalette(static_cast<const u32 *>(palette), BATTLE_BG_PALETTE_OFFSET, PLTT_SIZE_4BPP);
}

void LoadDefaultBg(void)
{
    DrawMainBattleBackground();
}

void RelocateBattleBgPal(u16 paletteNum, u16 *dest, s32 offset, bool8 largeScreen)
{
    if (dest == nullptr)
        return;
    u32 entries = 32u * (largeScreen ? 64 : 32);
    for (u32 i = 0; i < entries; i++)
        dest[i] = (u16)(((dest[i] & 0x0FFF) | (paletteNum << 12)) + offset);
}

static void LoadFadeBg(s16 bgId)
{
    if (bgId == FADE_DEFAULT_BG)
        LoadDefaultBg();
    else
        LoadMoveBg((u16)bgId);
}

#define tBgId data[0]
#define tStep data[10]

void Task_FadeToBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tStep == 0)
    {
        BeginHardwarePaletteFade(FADE_BLDCNT_BG3_DARKEN, 0, 0, 16, FALSE);
        task->tStep = 1;
        return;
    }
    if (gPaletteFade.active)
        return;
    switch (task->tStep)
    {
    case 1:
        sAnimBackgroundFadeState = 2;
        task->tStep = 2;
        break;
    case 2:
        LoadFadeBg(task->tBgId);
        BeginHardwarePaletteFade(FADE_BLDCNT_BG3_DARKEN, 0, 16, 0, TRUE);
        task->tStep = 3;
        break;
    default:
        DestroyTask(taskId);
        sAnimBackgroundFadeState = 0;
        break;
    }
}

// Starts the fade; without a task slot the picture changes at once and the
// fade reads as done (out for a move background, in for the default one).
static void StartFadeToBg(s16 bgId)
{
    u8 taskId = CreateTask(Task_FadeToBg, FADE_TO_BG_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        LoadFadeBg(bgId);
        sAnimBackgroundFadeState = bgId == FADE_DEFAULT_BG ? 0 : 2;
        return;
    }
    gTasks[taskId].tBgId = bgId;
    sAnimBackgroundFadeState = 1;
}

#undef tBgId
#undef tStep

static void Cmd_fadetobg(void)
{
    NEED_COMMAND(20);
    u8 bgId = sBattleAnimScriptPtr[1];
    Advance(2);
    StartFadeToBg(bgId);
}

static void Cmd_fadetobgfromset(void)
{
    NEED_COMMAND(37);
    const u8 *p = sBattleAnimScriptPtr;
    u8 bgId = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER ? p[2] : p[1];
    Advance(4);
    StartFadeToBg(bgId);
}

static void Cmd_restorebg(void)
{
    Advance(1);
    StartFadeToBg(FADE_DEFAULT_BG);
}

static void WaitForFadeState(u8 state)
{
    if (sAnimBackgroundFadeState != state)
    {
        sAnimFramesToWait = 1;
        return;
    }
    Advance(1);
    sAnimFramesToWait = 0;
}

static void Cmd_waitbgfadeout(void)
{
    WaitForFadeState(2);
}

static void Cmd_waitbgfadein(void)
{
    WaitForFadeState(0);
}

static void Cmd_changebg(void)
{
    NEED_COMMAND(24);
    LoadMoveBg(sBattleAnimScriptPtr[1]);
    Advance(2);
}

#define Cmd_nop2 Cmd_nop

typedef void (*AnimScriptCmd)(void);

static const AnimScriptCmd sScriptCmdTable[BATTLE_ANIM_COMMAND_COUNT] = {
#define BATTLE_ANIM_HANDLER(op, name, kinds) Cmd_##name,
    BATTLE_ANIM_COMMANDS(BATTLE_ANIM_HANDLER)
#undef BATTLE_ANIM_HANDLER
};

static void RunCommand(u8 opcode)
{
    sScriptCmdTable[opcode]();
}

