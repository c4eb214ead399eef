// The animation script interpreter: its launchers and state, the command
// table with the control-flow, sprite, task and wait commands, the ending
// rule, and the counted destruction of what a script starts. The sound
// commands are in battle_anim_sound_commands.cpp, the background, blend,
// priority, visibility and fade commands in battle_anim_bg_commands.cpp. A
// script that goes wrong (an unknown opcode, a command past its place, a
// refused jump, template or task, too many arguments, too many commands in
// one poll) is reported on stderr once and then ends as at its end command.
#include "battle_anim_internal.h"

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

const u8 *sBattleAnimScriptPtr;
static const u8 *sBattleAnimScriptRetAddr;
// The ends of the places that hold the script position and the return
// address: no command is read past them.
static const u8 *sScriptPlaceEnd;
static const u8 *sRetAddrPlaceEnd;
s8 sAnimFramesToWait;
u16 sSoundAnimFramesToWait;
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

static const char *const sCommandKinds[BATTLE_ANIM_COMMAND_COUNT] = {
#define BATTLE_ANIM_KINDS(op, name, kinds) kinds,
    BATTLE_ANIM_COMMANDS(BATTLE_ANIM_KINDS)
#undef BATTLE_ANIM_KINDS
};

const char *BattleAnimCommandKinds(u8 opcode)
{
    return opcode < BATTLE_ANIM_COMMAND_COUNT ? sCommandKinds[opcode] : nullptr;
}

const u8 sCommandSize[BATTLE_ANIM_COMMAND_COUNT] = {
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
void AnimFault(const char *fmt, ...)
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
bool8 AnimHaveBytes(u32 n)
{
    if (sBattleAnimScriptPtr != nullptr && (size_t)(sScriptPlaceEnd - sBattleAnimScriptPtr) >= n)
        return TRUE;
    AnimFault("a command past its place");
    return FALSE;
}

u16 AnimRead16(const u8 *p)
{
    return (u16)(p[0] | p[1] << 8);
}

u32 AnimRead32(const u8 *p)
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
bool8 AnimCopyArgs(const u8 *p)
{
    u8 n = p[0];
    if (n > ANIM_ARGS_COUNT)
    {
        AnimFault("%u arguments", (unsigned)n);
        return FALSE;
    }
    for (u8 i = 0; i < n; i++)
        gBattleAnimArgs[i] = (s16)AnimRead16(p + 1 + 2 * i);
    return TRUE;
}

// The bytes of a command whose argument list starts at offset listAt; 0
// (a fault reported) when it does not fit its place or has too many words.
u32 AnimListCommandSize(u32 listAt)
{
    if (!AnimHaveBytes(listAt + 1))
        return 0;
    u8 n = sBattleAnimScriptPtr[listAt];
    if (n > ANIM_ARGS_COUNT)
    {
        AnimFault("%u arguments", (unsigned)n);
        return 0;
    }
    u32 size = listAt + 1 + 2u * n;
    return AnimHaveBytes(size) ? size : 0;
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

void AnimOwnTask(u8 taskId)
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

void StopSoundEffects(void)
{
    sq4MPlayStop(&gMPlayInfo_SE1);
    sq4MPlayStop(&gMPlayInfo_SE2);
}

// The sound wait of end and waitsound: TRUE (the script waits a frame)
// while a sound effect plays, for at most 90 polls; on the 91st both
// effect players are stopped and the script goes on.
bool8 SoundHoldsScript(void)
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
            Sprite *sprite = AnimBattlerSprite((u8)gTasks[entry].data[6]);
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
            else if (AnimHaveBytes(1) && sBattleAnimScriptPtr[0] >= BATTLE_ANIM_COMMAND_COUNT)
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

void AnimAdvance(u32 bytes)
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

static void AnimCmd_loadspritegfx(void)
{
    NEED_COMMAND(0);
    u16 index = (u16)(AnimRead16(sBattleAnimScriptPtr + 1) - ANIM_GFX_TAG_BASE);
    if (LoadAnimGfxByIndex(index))
        AddSpriteIndex(index);
    AnimAdvance(3);
    sAnimFramesToWait = 1;
    gAnimScriptCallback = WaitAnimFrameCount;
}

static void AnimCmd_unloadspritegfx(void)
{
    NEED_COMMAND(1);
    u16 index = (u16)(AnimRead16(sBattleAnimScriptPtr + 1) - ANIM_GFX_TAG_BASE);
    if (index < ANIM_GFX_COUNT)
    {
        FreeSlotGraphics(index);
        ClearSpriteIndex(index);
    }
    AnimAdvance(3);
}

static void AnimCmd_createsprite(void)
{
    u32 size = AnimListCommandSize(6);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr templateAddr = AnimRead32(p + 1);
    const SpriteTemplate *template_ =
        static_cast<const SpriteTemplate *>(PcGameRecordAt(templateAddr, sizeof(SpriteTemplate)));
    if (template_ == nullptr)
    {
        AnimFault("sprite template 0x%08X is not registered", (unsigned)templateAddr);
        return;
    }
    u8 selector = p[5];
    AnimCopyArgs(p + 6);
    u8 reference = (selector & 0x80) ? gBattleAnimTarget : gBattleAnimAttacker;
    u8 v = selector & 0x7F;
    s32 offset = v < 64 ? -(s32)v : (s32)v - 64;
    s32 subpriority = GetBattlerSpriteSubpriority(reference) + offset;
    if (subpriority < 3)
        subpriority = 3;
    s16 x = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    s16 y = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    AnimAdvance(size);
    // Counted before the sprite's first callback runs, which may already
    // destroy it; a sprite that could not be made is not counted.
    gAnimVisualTaskCount++;
    u8 spriteId = CreateSpriteAndAnimate(template_, x, y, (u8)subpriority);
    if (spriteId == MAX_SPRITES && gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
    else if (spriteId < MAX_SPRITES && gSprites[spriteId].template_ == template_)
        OwnSprite(spriteId);
}

static void AnimCmd_createvisualtask(void)
{
    u32 size = AnimListCommandSize(6);
    if (size == 0)
        return;
    const u8 *p = sBattleAnimScriptPtr;
    PcAddr funcAddr = AnimRead32(p + 1);
    TaskFunc func = PcGameFuncAs<TaskFunc>(funcAddr);
    if (func == nullptr)
    {
        AnimFault("task function 0x%08X is not a registered task", (unsigned)funcAddr);
        return;
    }
    u8 priority = p[5];
    AnimCopyArgs(p + 6);
    AnimAdvance(size);
    u8 taskId = CreateTask(func, priority);
    if (taskId == TASK_NONE)
    {
        fprintf(stderr, "battle anim: no task slot for a visual task\n");
        return;
    }
    // Counted before its first run, which may already end it.
    gAnimVisualTaskCount++;
    AnimOwnTask(taskId);
    func(taskId);
}

static void AnimCmd_delay(void)
{
    NEED_COMMAND(4);
    u8 frames = sBattleAnimScriptPtr[1];
    sAnimFramesToWait = frames == 0 ? (s8)-1 : (s8)frames;
    gAnimScriptCallback = WaitAnimFrameCount;
    AnimAdvance(2);
}

static void AnimCmd_waitforvisualfinish(void)
{
    if (gAnimVisualTaskCount != 0)
    {
        sAnimFramesToWait = 1;
        return;
    }
    AnimAdvance(1);
    sAnimFramesToWait = 0;
}

void AnimCmd_nop(void)
{
    AnimAdvance(1);
}

static void AnimCmd_end(void)
{
    AnimScriptEnd();
}

static void AnimCmd_call(void)
{
    NEED_COMMAND(14);
    sBattleAnimScriptRetAddr = sBattleAnimScriptPtr + 5;
    sRetAddrPlaceEnd = sScriptPlaceEnd;
    JumpTo(AnimRead32(sBattleAnimScriptPtr + 1));
}

static void AnimCmd_return(void)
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

static void AnimCmd_setarg(void)
{
    NEED_COMMAND(16);
    u8 index = sBattleAnimScriptPtr[1];
    if (!ArgIndexFits(index))
        return;
    gBattleAnimArgs[index] = (s16)AnimRead16(sBattleAnimScriptPtr + 2);
    AnimAdvance(4);
}

static void AnimCmd_choosetwoturnanim(void)
{
    NEED_COMMAND(17);
    JumpTo(AnimRead32(sBattleAnimScriptPtr + ((gAnimMoveTurn & 1) ? 5 : 1)));
}

static void AnimCmd_jumpifmoveturn(void)
{
    NEED_COMMAND(18);
    if (gAnimMoveTurn == sBattleAnimScriptPtr[1])
        JumpTo(AnimRead32(sBattleAnimScriptPtr + 2));
    else
        AnimAdvance(6);
}

static void AnimCmd_goto(void)
{
    NEED_COMMAND(19);
    JumpTo(AnimRead32(sBattleAnimScriptPtr + 1));
}

static void AnimCmd_jumpargeq(void)
{
    NEED_COMMAND(33);
    u8 index = sBattleAnimScriptPtr[1];
    if (!ArgIndexFits(index))
        return;
    if (gBattleAnimArgs[index] == (s16)AnimRead16(sBattleAnimScriptPtr + 2))
        JumpTo(AnimRead32(sBattleAnimScriptPtr + 4));
    else
        AnimAdvance(8);
}

static void AnimCmd_jumpifcontest(void)
{
    NEED_COMMAND(36);
    AnimAdvance(5);
}

// --- The command table ---

#define AnimCmd_nop2 AnimCmd_nop

typedef void (*AnimScriptCmd)(void);

static const AnimScriptCmd sScriptCmdTable[BATTLE_ANIM_COMMAND_COUNT] = {
#define BATTLE_ANIM_HANDLER(op, name, kinds) AnimCmd_##name,
    BATTLE_ANIM_COMMANDS(BATTLE_ANIM_HANDLER)
#undef BATTLE_ANIM_HANDLER
};

static void RunCommand(u8 opcode)
{
    sScriptCmdTable[opcode]();
}
