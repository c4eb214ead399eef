// The animation script's background and display commands: the battler
// backgrounds, blend, priority and visibility, and the background fades.
#include "battle_anim_internal.h"

// --- Battler backgrounds ---

#define ANIM_BG1_VRAM_TILES 0x4000
#define ANIM_BG2_VRAM_TILES 0x6000
#define ANIM_BG1_VRAM_TILEMAP 0xE000
#define ANIM_BG2_VRAM_TILEMAP 0xF000
#define ANIM_BG_VRAM_TILES_SIZE 0x2000
#define ANIM_BG_VRAM_TILEMAP_SIZE 0x1000
// Anim BG2 works in the second halves of the shared work buffers.
#define ANIM_BG2_TILE_BUFFER_OFFSET 0x1000
// This offset is in bytes; it is halved where it is added to the u16 tilemap pointer, so 0x800
// bytes become 0x400 entries.
#define ANIM_BG2_TILEMAP_BUFFER_OFFSET 0x800
#define ANIM_BG_HALF_TILES 0x1000
#define ANIM_BG_HALF_TILEMAP 0x800
#define DMA3_32BIT 1
#define CRITTER_BG_TASK_PRIORITY 10
#define CLEAR_BG_TASK_PRIORITY 5

// Returns null for a battler number out of range or one whose sprite id is not a real sprite. The
// battler check has to come first because it guards the index into gBattlerSpriteIds.
Sprite *AnimBattlerSprite(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[gBattlerSpriteIds[battler]];
}

// Changes only the scroll variables. MoveBattlerSpriteToBG also writes the scroll registers
// itself.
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

// Empties the layer, scrolls it so the copy lies where the sprite stands, hides the sprite, gives
// the layer the battler's colours and finally draws the picture. A battler without a sprite leaves
// everything untouched, so callers must not assume that a copy was made.
void MoveBattlerSpriteToBG(u8 battler, bool8 toBG_2)
{
    Sprite *sprite = AnimBattlerSprite(battler);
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
        // BG2 moves to its own halves before the clear, so that preparing one battler's layer does
        // not wipe the picture buffered for its partner on BG1.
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

    // The picture is drawn at the layer's origin, so its point 32,32 has to land on the sprite's
    // position. With the sprite at x 72 the scroll is 32 - 72 = -40, stored as 0xFFD8, and
    // background pixel 32 then shows at screen column 72. Wrapping below zero is expected.
    u16 x = (u16)(32 - (sprite->x + sprite->x2));
    u16 y = (u16)(32 - (sprite->y + sprite->y2));
    SetLayerScroll(toBG_2, x, y);
    SetGpuReg(toBG_2 ? REG_OFFSET_BG2HOFS : REG_OFFSET_BG1HOFS, x);
    SetGpuReg(toBG_2 ? REG_OFFSET_BG2VOFS : REG_OFFSET_BG1VOFS, y);
    // Hidden so the battler is not drawn twice. CopyBattlerToBg shows it again for a static copy
    // or when no follow task can be created.
    sprite->invisible = TRUE;

    // Each battler owns the object palette with its own number, 16 colours long, so battler 2
    // starts 32 colours into the object half.
    const u16 *colours = &gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 16 * battler];
    LoadPalette(colours, (u16)(data.paletteId * 16), PLTT_SIZE_4BPP);
    memcpy(gPcPltt + data.paletteId * PLTT_SIZE_4BPP, colours, PLTT_SIZE_4BPP);

    CopyBattlerSpriteToBg(layer, 0, 0, GetBattlerPosition(battler), data.paletteId, tiles, tilemap, data.tilesOffset);
}

// Also zeroes the scroll variables, so the offset that lined up a battler copy does not carry over
// to the layer's next use.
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

// Keeps a layer copy aligned with its hidden sprite, which animations may still move. The scroll
// is worked out from the starting values on each run, so no error builds up: starting at scroll
// -40 with the sprite at 72, a move to 80 gives -40 + 72 - 80 = -48, which shifts the picture 8
// pixels right. The task never ends itself; ClearFollowedBg destroys it.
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
    // Carries over the sprite's current faded colours, so palette effects applied to the hidden
    // sprite show on the layer too. The unfaded buffer is left alone.
    memcpy(&gPlttBufferFaded[palette * 16], &gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 * battler], PLTT_SIZE_4BPP);
}

// Copies the battler into its layer (static: the sprite stays shown and no
// task follows it); the follow task's id, or ANIM_BG_TASK_NONE.
static u8 CopyBattlerToBg(u8 battler, bool8 follow)
{
    if (!IsBattlerSpriteVisible(battler))
        return ANIM_BG_TASK_NONE;
    u8 position = GetBattlerPosition(battler);
    // Opponent left and player right go to BG1, the other two positions to BG2, which gives the
    // partners of one side different layers. BattlerLayers repeats this rule for clearing, so the
    // two must change together.
    bool8 toBG2 = !(position == B_POSITION_OPPONENT_LEFT || position == B_POSITION_PLAYER_RIGHT);
    MoveBattlerSpriteToBG(battler, toBG2);
    Sprite *sprite = AnimBattlerSprite(battler);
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
    // The sprite position and the layer scroll are recorded as a pair right after
    // MoveBattlerSpriteToBG lined them up. The follow task measures movement from this pair, so
    // both must belong to the same moment.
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

// Copies the chosen battler and its partner, whichever selector is given. Entry 0 of the task
// array belongs to the battler and entry 1 to the partner, an order the clear command relies on. A
// static copy has no tasks and leaves the array as it was.
static void CritterBgCommand(bool8 follow)
{
    NEED_COMMAND(10);
    u8 battler = BgCommandBattler(sBattleAnimScriptPtr[1]);
    u8 first = CopyBattlerToBg(battler, follow);
    // Flipping the flank bit turns a battler number into that of its partner on the same side.
    u8 second = CopyBattlerToBg(battler ^ BIT_FLANK, follow);
    if (follow)
    {
        sCritterAnimTaskIdArray[0] = first;
        sCritterAnimTaskIdArray[1] = second;
    }
    AnimAdvance(2);
}

void AnimCmd_critterbg(void)
{
    CritterBgCommand(TRUE);
}

void AnimCmd_critterbg_static(void)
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
    Sprite *sprite = AnimBattlerSprite(battler);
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

// An entry without a task means no followed copy, so its layer is left alone. Marking the entry
// empty afterwards makes a second clear harmless and keeps a stale id from destroying an unrelated
// task.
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
    // A selector of 0 means that the command found no partner copy, so only the battler's own
    // layer is considered.
    if (selector > 1)
        ClearFollowedBg(1, partnerBG2);
}

// The first run only counts, and the second clears. The sprites are already shown by then, so the
// battlers do not vanish between the layer being emptied and the sprites appearing. This relies on
// new task data starting at zero.
void Task_ClearCritterBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tRuns++ == 0)
        return;
    ClearCritterBgNow(task->tSelector, (u8)task->tBattler);
    DestroyTask(taskId);
}

// Static copies leave no task ids behind, so sprite visibility decides which layers to reset, the
// same test that allowed the copy.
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

// Shows the sprites at once but leaves the layers to a task, so the script moves on before they
// are cleared. With selector 1 and both copies followed, kept becomes 3, which is above 1, and the
// partner's layer is cleared as well.
void AnimCmd_clearcritterbg(void)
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
    AnimAdvance(2);
    StartClearTask(Task_ClearCritterBg, kept, battler, ClearCritterBgNow);
}

void AnimCmd_clearcritterbg_static(void)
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
    AnimAdvance(2);
    StartClearTask(Task_ClearCritterBgStatic, kept, battler, ClearCritterBgStaticNow);
}

// --- Blend, priority and visibility ---

#define BLDCNT_ALPHA_ALL_TARGETS 0x3F40

void AnimCmd_setalpha(void)
{
    NEED_COMMAND(12);
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALPHA_ALL_TARGETS);
    // The first operand fills the low byte and the second the high byte: 12 and 8 give 0x080C,
    // weight 12 for the first blend target and 8 for the second.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(sBattleAnimScriptPtr[1] | sBattleAnimScriptPtr[2] << 8));
    AnimAdvance(3);
}

void AnimCmd_setbldcnt(void)
{
    NEED_COMMAND(30);
    SetGpuReg(REG_OFFSET_BLDCNT, AnimRead16(sBattleAnimScriptPtr + 1));
    AnimAdvance(3);
}

void AnimCmd_blendoff(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    AnimAdvance(1);
}

// Lower numbers are drawn in front. MoveBattlerSpriteToBG gives both layers priority 2, so this
// lifts the BG1 battler above the BG2 one and above sprites of priority 2.
static void SplitBgPriorities(void)
{
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 2);
}

// Acts only for the two positions whose copy goes to BG2. Here only selector 0 means the attacker;
// a 2 selects the target, unlike in BgCommandBattler.
static void SplitBgPrioritiesFor(u8 selector)
{
    u8 position = GetBattlerPosition(selector == 0 ? gBattleAnimAttacker : gBattleAnimTarget);
    if (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT)
        SplitBgPriorities();
}

void AnimCmd_splitbgprio(void)
{
    NEED_COMMAND(40);
    SplitBgPrioritiesFor(sBattleAnimScriptPtr[1]);
    AnimAdvance(2);
}

void AnimCmd_splitbgprio_all(void)
{
    SplitBgPriorities();
    AnimAdvance(1);
}

void AnimCmd_splitbgprio_foes(void)
{
    NEED_COMMAND(42);
    // Between battlers of one side the priorities stay as they are, but the command is still
    // stepped over.
    if (GetBattlerSide(gBattleAnimAttacker) != GetBattlerSide(gBattleAnimTarget))
        SplitBgPrioritiesFor(sBattleAnimScriptPtr[1]);
    AnimAdvance(2);
}

static void SetSelectorInvisible(bool8 invisible)
{
    NEED_COMMAND(43);
    u8 spriteId = GetAnimBattlerSpriteId(sBattleAnimScriptPtr[1]);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].invisible = invisible;
    AnimAdvance(2);
}

void AnimCmd_invisible(void)
{
    SetSelectorInvisible(TRUE);
}

void AnimCmd_visible(void)
{
    SetSelectorInvisible(FALSE);
}

// Matters only in a double battle when attacker and target are on the same side. Moving forward
// just adjusts the sprite's priority, while moving back also shows the sprite again and clears a
// battler layer.
static void TeamAttack(bool8 moveBack)
{
    NEED_COMMAND(45);
    u8 selector = sBattleAnimScriptPtr[1];
    // Advancing here keeps the script going on each early return below. The selector has to be
    // read first, because the script pointer moves.
    AnimAdvance(2);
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
    // Rank 2 goes with BG2 and any other rank with BG1. Priority 3 puts the sprite behind the
    // priority 2 that moving forward gives it.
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

void AnimCmd_teamattack_moveback(void)
{
    TeamAttack(TRUE);
}

void AnimCmd_teamattack_movefwd(void)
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
    // All three parts are checked before anything is written, so a bad entry leaves the previous
    // background whole instead of mixing two.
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

// Rewrites the palette number in the top four bits of each tilemap entry, keeps the tile number
// and flip bits, then adds the offset. Entry 0x1005 with palette 2 and offset 8 becomes 0x2005,
// then 0x200D. The offset must keep the tile number within its ten bits, or it carries into the
// flip bits. A large screen has 2048 entries, a normal one 1024.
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

// Darkens BG3, swaps the picture while it is dark, then brightens it again.
// sAnimBackgroundFadeState tells the script how far this is: 1 while darkening, 2 from full
// darkness until the new picture is fully bright, 0 when finished.
void Task_FadeToBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tStep == 0)
    {
        BeginHardwarePaletteFade(FADE_BLDCNT_BG3_DARKEN, 0, 0, 16, FALSE);
        task->tStep = 1;
        return;
    }
    // Holds each later step until the palette fade has ended, so the picture is never swapped
    // while still partly visible.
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
    // Set here instead of in the task, so a wait command that runs before the task's first step
    // does not mistake an older state for the end of this fade.
    sAnimBackgroundFadeState = 1;
}

#undef tBgId
#undef tStep

void AnimCmd_fadetobg(void)
{
    NEED_COMMAND(20);
    u8 bgId = sBattleAnimScriptPtr[1];
    AnimAdvance(2);
    // The operand is an unsigned byte, so it can never equal FADE_DEFAULT_BG: 255 stays 255 and
    // LoadMoveBg range-checks it. Only restorebg asks for the default background.
    StartFadeToBg(bgId);
}

void AnimCmd_fadetobgfromset(void)
{
    NEED_COMMAND(37);
    const u8 *p = sBattleAnimScriptPtr;
    // The second operand is used when the target is on the player's side and the first otherwise,
    // so a background can suit the direction of the attack.
    u8 bgId = GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER ? p[2] : p[1];
    AnimAdvance(4);
    StartFadeToBg(bgId);
}

void AnimCmd_restorebg(void)
{
    AnimAdvance(1);
    StartFadeToBg(FADE_DEFAULT_BG);
}

// Until the state matches, the script pointer stays on this command and one frame of waiting is
// requested, so the same command is tried again. Once it matches, the wait is zeroed so the script
// can carry on without delay.
static void WaitForFadeState(u8 state)
{
    if (sAnimBackgroundFadeState != state)
    {
        sAnimFramesToWait = 1;
        return;
    }
    AnimAdvance(1);
    sAnimFramesToWait = 0;
}

void AnimCmd_waitbgfadeout(void)
{
    WaitForFadeState(2);
}

// State 0 also means that no fade is running, in which case the script passes straight through.
void AnimCmd_waitbgfadein(void)
{
    WaitForFadeState(0);
}

// Swaps the picture immediately, without a fade and without touching the fade state, so the wait
// commands do not respond to it.
void AnimCmd_changebg(void)
{
    NEED_COMMAND(24);
    LoadMoveBg(sBattleAnimScriptPtr[1]);
    AnimAdvance(2);
}
