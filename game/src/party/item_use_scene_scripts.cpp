// The item-use scene's scripts (what each kind of item shows, step by step),
// its entry points, and the level-up window with its streaks.
#include "item_use_scene_internal.h"

// Plays the scene shown when an item is used on a party creature, and draws the level-up stat
// pages and their rising streaks. A StartUseItemAnim function gets a record from AllocCRSA, and
// StartScene ties it to a script task that moves through rec->state, frame by frame. A script that
// opens the scene spends states 0 and 1 in CRSA_OpenScene; the learning scripts then hand over to
// Task_MachineSet with CRSA_SwitchTask. The scripts finish in EndScene, directly or by way of
// Task_CleanUp, which frees the record and restores the caller's callback. The level-up part needs
// no record: its pages share one digit buffer and its streaks one sprite template.
static const u8 *const sLevelUpWindowStatNames[NUM_STATS] = {
    gText_LevelUp_MaxHP,
    gText_LevelUp_Attack,
    gText_LevelUp_Defense,
    gText_LevelUp_SpAtk,
    gText_LevelUp_SpDef,
    gText_LevelUp_Speed,
};
// The stats array's index (max HP, Attack, Defense, Speed, Sp. Atk, Sp. Def)
// of each printed row.
static const u8 sLevelUpWindowStatOrder[NUM_STATS] = {0, 1, 2, 4, 5, 3};

// --- Scene scripts ---

static void CRSA_SwitchTask(u8 taskId, TaskFunc func)
{
    CritterSpecialAnim *rec = GetRecord();
    if (rec != nullptr)
    {
        // The next script must start at its own case 0. Task_ForgetMove leaves at state 9, for
        // instance, and Task_MachineSet has no case 9, so it would stand still.
        rec->state = 0;
        rec->delayTimer = 0;
    }
    gTasks[taskId].func = func;
}

// Counts one per call and answers TRUE on the call numbered frames, then clears the timer for the
// next wait. With 31, the first 30 calls give FALSE and the 31st TRUE. The timer has to be 0 when
// a wait begins.
static bool8 CRSA_Wait(CritterSpecialAnim *rec, u16 frames)
{
    if (++rec->delayTimer < frames)
        return FALSE;
    rec->delayTimer = 0;
    return TRUE;
}

static void FadeInScene(void)
{
    // Runs from fully black (16) to the plain palette (0); the closing fades pass the same two
    // numbers the other way round.
    BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
    SetVBlankCallback(VBlankCB_CRSA);
}

// The scene's helper tasks end with the scene: they hold its sprites.
static void DestroyHelperTasks(void)
{
    static const TaskFunc sHelpers[] = {Task_ZoomAnim, Task_ItemUseOnCritterAnim, Task_UseItem_OutwardSpiralDots};
    // The lookup is repeated after each DestroyTask, so several tasks running the same helper are
    // all removed. An id of NUM_TASKS or more means none is left.
    for (TaskFunc func : sHelpers)
        for (u8 taskId = FindTaskIdByFunc(func); taskId < NUM_TASKS; taskId = FindTaskIdByFunc(func))
            DestroyTask(taskId);
}

// The record and the task are gone when this returns, so a caller must not touch rec afterwards.
static void EndScene(u8 taskId, CritterSpecialAnim *rec)
{
    // Read before FreeRecord, since the callback is stored in the record being freed.
    MainCallback callback = rec->savedCallback;
    DestroyHelperTasks();
    DestroyTask(taskId);
    sCRSATaskId = TASK_NONE;
    FreeAllWindowBuffers();
    FreeRecord(rec);
    SetMainCallback2(callback);
}

// The first two steps of every script: set the scene up with the creature
// at the given closeness, then fade in once the set-up is done.
static void CRSA_OpenScene(CritterSpecialAnim *rec, u16 closeness)
{
    // Call this only in states 0 and 1: any state other than 0 takes the second branch, which
    // would start the fade again. It leaves the script at state 2, with the fade still running.
    if (rec->state == 0)
    {
        InitCritterSpecialAnimScene(&rec->sceneResources, rec->animType);
        CRSA_CreateCritterSpriteAtCloseness(closeness);
        rec->state++;
    }
    else if (!CritterSpecialAnimSceneInitIsNotFinished())
    {
        FadeInScene();
        rec->state++;
    }
}

// Entered through CRSA_SwitchTask, so it begins at state 0 whatever step the script had reached.
// It blends to black in one go instead of fading.
static void Task_CleanUp(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    switch (rec->state)
    {
    case 0:
        SetVBlankCallback(VBlankCB_CRSA);
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        rec->state++;
        break;
    case 1:
        // The fade-in of a script cancelled early may still be running, so the scene is kept until
        // it ends.
        if (gPaletteFade.active)
            break;
        // Copied out before EndScene frees the record. It is TRUE when Task_MachineSet reached its
        // fanfare and FALSE after a cancel, so it outlives the scene as its result.
        sCancelDisabled = rec->cancelDisabled;
        EndScene(taskId, rec);
        break;
    }
}

static void Task_UseItem_Normal(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    // Tests held keys, so a button kept down cancels too. State 4 sets cancelDisabled, after which
    // the same two buttons only close the message in state 7.
    if (!rec->cancelDisabled && (gMain.heldKeys & (A_BUTTON | B_BUTTON)))
    {
        CRSA_UseItem_CleanUpForCancel();
        CRSA_SwitchTask(taskId, Task_CleanUp);
        return;
    }
    switch (rec->state)
    {
    case 0:
        // No V-blank work runs while the scene is being built; FadeInScene installs the callback
        // again at the end of state 1.
        SetVBlankCallback(nullptr);
        CRSA_OpenScene(rec, 0);
        break;
    case 1:
        CRSA_OpenScene(rec, 0);
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        CRSA_SetUpZoomAnim(rec->closeness);
        rec->state++;
        break;
    case 3:
        // Waits for the level-up streaks as well as the zoom, so the item animation starts only
        // after both are done.
        if (CRSA_IsZoomAnimActive() || LevelUpVerticalSpritesTaskIsRunning())
            break;
        CRSA_SetUpItemUseOnCritterAnim(rec->itemId, rec->closeness, TRUE);
        rec->state++;
        break;
    case 4:
        if (CRSA_IsItemUseOnCritterAnimActive())
            break;
        rec->cancelDisabled = TRUE;
        // The cry is played only at the highest closeness, NUM_CLOSENESS - 1.
        if (rec->closeness == NUM_CLOSENESS - 1)
            PlayCry_Normal(rec->species, 0);
        CRSA_ShowMessageWindow();
        CRSA_PrintMessage(CRSA_TEXT_ITEM_USED);
        rec->state++;
        break;
    case 5:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        // Zooms back out to closeness 0, the distance at which the scene was opened.
        CRSA_SetUpZoomAnim(0);
        rec->state++;
        break;
    case 6:
        if (!CRSA_IsZoomAnimActive())
            rec->state++;
        break;
    case 7:
        // Wants a fresh press, so a button still held from earlier does not dismiss the message
        // unread.
        if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
            break;
        // When the check gives 2, state 9 comes next and the fade to black of states 7 and 8 is
        // skipped: the scene ends with the picture still lit.
        if (CheckIfItemIsTMHMOrEvolutionStone(rec->itemId) == 2)
        {
            rec->state = 9;
            break;
        }
        BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_BLACK);
        rec->state++;
        break;
    case 8:
        if (!gPaletteFade.active)
            rec->state++;
        break;
    case 9:
        EndScene(taskId, rec);
        break;
    }
}

// Second half of both learning scripts. It opens no scene itself and relies on the one they opened
// at NUM_CLOSENESS - 1.
static void Task_MachineSet(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    CritterSpecialAnimScene *scene = &rec->sceneResources;
    if (!rec->cancelDisabled && (gMain.newKeys & B_BUTTON))
    {
        CRSA_UseTM_CleanUpForCancel();
        CRSA_SwitchTask(taskId, Task_CleanUp);
        return;
    }
    switch (rec->state)
    {
    case 0:
        scene->itemIconSprite = CreateItemIconSpriteAtMaxCloseness(rec->itemId);
        rec->state++;
        break;
    case 1:
        CRSA_ShowMessageWindow();
        CRSA_PrintMessage(CRSA_TEXT_MACHINE_SET);
        rec->state++;
        break;
    case 2:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        CRSA_HideMessageWindow();
        CRSA_UseTM_SetUpMachineSetWobble();
        rec->state++;
        break;
    case 3:
        // The Run call is made once per frame and reports whether the wobble is still going, so
        // this state repeats until it answers FALSE. State 4 treats the zoom the same way.
        if (CRSA_UseTM_RunMachineSetWobble())
            break;
        CRSA_UseTM_SetUpZoomOutAnim();
        rec->state++;
        break;
    case 4:
        if (CRSA_UseTM_RunZoomOutAnim())
            break;
        rec->delayTimer = 0;
        rec->state++;
        break;
    case 5:
        if (!CRSA_Wait(rec, 31))
            break;
        CRSA_ShowMessageWindow();
        CRSA_PrintMessage(CRSA_TEXT_LEARNED_MOVE);
        rec->state++;
        break;
    case 6:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        PlayFanfare(SONG_MACHINE_LEARNED);
        // From here B no longer cancels, and Task_CleanUp will pass the TRUE on to
        // sCancelDisabled.
        rec->cancelDisabled = TRUE;
        rec->state++;
        break;
    case 7:
        if (IsFanfareTaskInactive())
            CRSA_SwitchTask(taskId, Task_CleanUp);
        break;
    }
}

static void Task_UseTM_NoForget(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    // There is no cancelDisabled test because this script never sets the flag, and StartScene
    // cleared it.
    if (gMain.newKeys & B_BUTTON)
    {
        CRSA_UseTM_CleanUpForCancel();
        CRSA_SwitchTask(taskId, Task_CleanUp);
        return;
    }
    switch (rec->state)
    {
    case 0:
    case 1:
        // Opens at the highest closeness, since Task_MachineSet places the item icon there and
        // zooms out later.
        CRSA_OpenScene(rec, NUM_CLOSENESS - 1);
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        rec->delayTimer = 0;
        rec->state++;
        break;
    case 3:
        if (CRSA_Wait(rec, 21))
            CRSA_SwitchTask(taskId, Task_MachineSet);
        break;
    }
}

// Reads no keys at all, so the forgetting part can't be cancelled; B works again once
// Task_MachineSet takes over.
static void Task_ForgetMove(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    switch (rec->state)
    {
    case 0:
    case 1:
        CRSA_OpenScene(rec, NUM_CLOSENESS - 1);
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        rec->delayTimer = 0;
        rec->state++;
        break;
    case 3:
        if (!CRSA_Wait(rec, 31))
            break;
        CRSA_ShowMessageWindow();
        CRSA_PrintMessage(CRSA_TEXT_FORGET_1);
        rec->state++;
        break;
    case 4:
        // The order of the two tests matters: the wait isn't called while text is printing, so its
        // 31 frames are counted from the end of the message.
        if (CRSA_IsMessagePrintTaskActive() || !CRSA_Wait(rec, 31))
            break;
        CRSA_PrintMessage(CRSA_TEXT_FORGET_2_AND);
        rec->state++;
        break;
    case 5:
        if (CRSA_IsMessagePrintTaskActive() || !CRSA_Wait(rec, 31))
            break;
        PlaySE(SE_POOF);
        CRSA_PrintMessage(CRSA_TEXT_FORGET_POOF);
        CRSA_DarkenCritterSprite();
        rec->state++;
        break;
    case 6:
        // The poof is tested first so that it advances on every frame. With the tests swapped it
        // would stand still until the text had finished.
        if (CRSA_RunPoofAnim() || CRSA_IsMessagePrintTaskActive())
            break;
        // Blanks the old lines here and prints the next text one state later, in a clean window.
        FillWindowPixelBuffer(MSG_WINDOW, PIXEL_FILL(1));
        CopyWindowToVram(MSG_WINDOW, COPYWIN_GFX);
        rec->state++;
        break;
    case 7:
        CRSA_PrintMessage(CRSA_TEXT_FORGET_FORGOT);
        rec->state++;
        break;
    case 8:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        CRSA_PrintMessage(CRSA_TEXT_FORGET_AND);
        rec->state++;
        break;
    case 9:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        CRSA_HideMessageWindow();
        CRSA_SwitchTask(taskId, Task_MachineSet);
        break;
    }
}

static void Task_EvoStone_CantEvolve(u8 taskId)
{
    CritterSpecialAnim *rec = GetRecord();
    // Only B cancels here, and holding it is enough.
    if (!rec->cancelDisabled && (gMain.heldKeys & B_BUTTON))
    {
        CRSA_UseItem_CleanUpForCancel();
        CRSA_SwitchTask(taskId, Task_CleanUp);
        return;
    }
    switch (rec->state)
    {
    case 0:
    case 1:
        CRSA_OpenScene(rec, 0);
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        CRSA_SetUpZoomAnim(rec->closeness);
        rec->state++;
        break;
    case 3:
        CRSA_SetUpItemUseOnCritterAnim(rec->itemId, rec->closeness, FALSE);
        rec->state++;
        break;
    case 4:
        if (CRSA_IsItemUseOnCritterAnimActive())
            break;
        CRSA_ShowMessageWindow();
        CRSA_PrintMessage(CRSA_TEXT_HUH);
        rec->state++;
        break;
    case 5:
        if (CRSA_IsMessagePrintTaskActive())
            break;
        // Set once the message is out, so that B in state 6 closes the scene through the fade
        // instead of taking the cancel path above.
        rec->cancelDisabled = TRUE;
        rec->state++;
        break;
    case 6:
        if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
            break;
        BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_BLACK);
        rec->state++;
        break;
    case 7:
        if (!gPaletteFade.active)
            EndScene(taskId, rec);
        break;
    }
}

// --- Entry points ---

static void StartScene(CritterSpecialAnim *rec, TaskFunc script)
{
    u8 taskId = CreateTask(script, 0);
    // With no free task the record is released and control goes straight back to the caller, its
    // callback having been read out first.
    if (taskId >= NUM_TASKS)
    {
        MainCallback callback = rec->savedCallback;
        FreeRecord(rec);
        SetMainCallback2(callback);
        return;
    }
    // The record's address travels in the task's data words, starting at data[0].
    PcSetWordsPtr(&gTasks[taskId].data[0], rec);
    rec->cancelDisabled = FALSE;
    sCRSATaskId = taskId;
    SetMainCallback2(CB2_CRSA);
}

void StartUseItemAnim_Normal(u8 slotId, u16 itemId, MainCallback callback)
{
    // Cleared before the allocation, so an opening that fails early leaves no result from an
    // earlier scene behind.
    sCancelDisabled = FALSE;
    CritterSpecialAnim *rec = AllocCRSA(slotId, itemId, callback);
    if (rec == nullptr)
        return;
    switch (rec->animType)
    {
    case CRSA_ITEM_ANIM_TYPE_DEFAULT:
    case CRSA_ITEM_ANIM_TYPE_POTION:
    case CRSA_ITEM_ANIM_TYPE_UNUSED2:
        StartScene(rec, Task_UseItem_Normal);
        break;
    case CRSA_ITEM_ANIM_TYPE_TMHM:
        StartScene(rec, Task_UseTM_NoForget);
        break;
    default:
        // An animation type without a script here shows no scene: the record is freed and the
        // callback runs at once.
        FreeRecord(rec);
        SetMainCallback2(callback);
        break;
    }
}

// moveId is the move being given up, and its name is stored for the messages; the move to learn
// comes with itemId.
void StartUseItemAnim_ForgetMoveAndLearnTMorHM(u8 slotId, u16 itemId, u16 moveId, MainCallback callback)
{
    sCancelDisabled = FALSE;
    CritterSpecialAnim *rec = AllocCRSA(slotId, itemId, callback);
    if (rec == nullptr)
        return;
    CopyMoveName(rec->nameOfMoveForgotten, moveId);
    StartScene(rec, Task_ForgetMove);
}

void StartUseItemAnim_CantEvolve(u8 slotId, u16 itemId, MainCallback callback)
{
    sCancelDisabled = FALSE;
    CritterSpecialAnim *rec = AllocCRSA(slotId, itemId, callback);
    if (rec == nullptr)
        return;
    StartScene(rec, Task_EvoStone_CantEvolve);
}

// --- Level-up window ---

void GetCritterLevelUpWindowStats(Critter *critter, u16 *stats)
{
    // Speed sits at index 3 here, before the two special stats, and sLevelUpWindowStatOrder moves
    // it to the last printed row. Both tables have to change together.
    static const s32 sFields[NUM_STATS] = {CRITTER_FIELD_MAX_HP, CRITTER_FIELD_ATTACK, CRITTER_FIELD_DEFENSE,
                                           CRITTER_FIELD_SPEED, CRITTER_FIELD_SP_ATTACK, CRITTER_FIELD_SP_DEFENSE};
    for (int i = 0; i < NUM_STATS; i++)
        stats[i] = (u16)GetCritterData3(critter, sFields[i], nullptr);
}

// The digits of the row being printed (each row is drawn at once).
static u8 sLevelUpDigits[8];

void DrawLevelUpWindowPg1(u16 windowId, const u16 *before, const u16 *after, u8 bgColor, u8 fgColor, u8 shadowColor)
{
    const u8 colors[3] = {bgColor, fgColor, shadowColor};
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(bgColor));
    for (int row = 0; row < NUM_STATS; row++)
    {
        // Row 3, Sp. Atk, reads index 4; row 5, Speed, reads index 3.
        u8 stat = sLevelUpWindowStatOrder[row];
        // Widened to signed so that a drop shows correctly: 50 before and 47 after give -3,
        // printed as a minus sign and 3. A gain of 0 gets the plus sign.
        s32 gain = (s32)after[stat] - (s32)before[stat];
        u32 amount = (u32)(gain < 0 ? -gain : gain);
        u8 y = (u8)(15 * row);
        u8 *text = sLevelUpDigits;
        text[0] = 0x00;   // a space before the digits
        ConvertIntToDecimalStringN(&text[1], (s32)amount, STR_CONV_MODE_LEFT_ALIGN, 2);
        AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, 0, y, colors, (s8)TEXT_SKIP_DRAW,
                                     sLevelUpWindowStatNames[row]);
        AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, 56, y, colors, (s8)TEXT_SKIP_DRAW,
                                     gain < 0 ? gText_LevelUp_Minus : gText_LevelUp_Plus);
        // Lines up the last digits: one digit starts at 68, two digits 6 pixels further left at
        // 62.
        AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, amount < 10 ? 68 : 62, y, colors, (s8)TEXT_SKIP_DRAW,
                                     text);
    }
}

void DrawLevelUpWindowPg2(u16 windowId, const u16 *stats, u8 bgColor, u8 fgColor, u8 shadowColor)
{
    const u8 colors[3] = {bgColor, fgColor, shadowColor};
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(bgColor));
    for (int row = 0; row < NUM_STATS; row++)
    {
        u16 value = stats[sLevelUpWindowStatOrder[row]];
        u8 digits = value >= 100 ? 3 : value >= 10 ? 2
                                                   : 1;
        // Each extra digit starts 6 pixels further left, so the last digits share a column: 7
        // starts at 74, 45 at 68 and 123 at 62.
        u8 x = value >= 100 ? 62 : value >= 10 ? 68
                                               : 74;
        u8 y = (u8)(15 * row);
        u8 *text = sLevelUpDigits;
        ConvertIntToDecimalStringN(text, value, STR_CONV_MODE_LEFT_ALIGN, digits);
        AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, 0, y, colors, (s8)TEXT_SKIP_DRAW,
                                     sLevelUpWindowStatNames[row]);
        AddTextPrinterParameterized3((u8)windowId, FONT_NORMAL, x, y, colors, (s8)TEXT_SKIP_DRAW, text);
    }
}

// --- Level-up streaks ---

// Task data of the streaks.
#define tStreakState data[0]
#define tStreakBaseX data[1]
#define tStreakBaseY data[2]
#define tStreakTileTag data[3]
#define tStreakPaletteTag data[4]
#define tStreakPriority data[5]
#define tStreakSubpriority data[6]
#define tStreakCount data[7]
#define tStreakTimer data[8]

// Sprite data of a streak.
#define sStreakSpeed data[0]
// Height climbed so far, in sixteenths of a pixel.
#define sStreakRise data[1]

// Filled by CreateLevelUpVerticalSpritesTask and read again for each new streak, so starting a
// second set early would change the tags of streaks still to come.
static SpriteTemplate sSpriteTemplate_LevelUpVertical;

void SpriteCB_LevelUpVertical(Sprite *sprite)
{
    // Speeds run from 32 to 95, about 2 to 6 pixels a frame. At 32 a streak passes 64 pixels on
    // its 33rd frame, at 95 on its 11th.
    sprite->sStreakRise = (s16)(sprite->sStreakRise + sprite->sStreakSpeed);
    sprite->y2 = (s16) - (sprite->sStreakRise >> 4);
    if ((sprite->sStreakRise >> 4) > 64)
        DestroySprite(sprite);
}

static void CreateLevelUpVerticalSprite(Task *task)
{
    s32 n = task->tStreakCount;
    // Scatters the streaks by a fixed formula, so the pattern is the same each time: n = 1, 2, 3
    // give offsets 27, 54 and 17 within a band 64 pixels wide.
    u8 spriteId = CreateSprite(&sSpriteTemplate_LevelUpVertical, (s16)(task->tStreakBaseX + (219 * n) % 64),
                               task->tStreakBaseY, (u8)task->tStreakSubpriority);
    // With no sprite free this streak is simply left out; the count has already gone up, so the
    // task still comes to its end.
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.priority = (u16)task->tStreakPriority & 3;
    // For n = 1 the sum is 44768, whose remainder by 64 is 32, giving a speed of 64 or 4 pixels a
    // frame.
    sprite->sStreakSpeed = (s16)((20077 * n + 24691) % 64 + 32);
    sprite->sStreakRise = 0;
}

static void Task_LevelUpVerticalSprites(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tStreakState == 0)
    {
        // Tests the old timer value, so the first streak appears on the first frame and the next
        // ones on every second frame.
        if ((task->tStreakTimer++ & 1) == 0)
        {
            task->tStreakCount++;
            CreateLevelUpVerticalSprite(task);
            if (task->tStreakCount >= STREAK_COUNT)
                task->tStreakState = 1;
        }
        return;
    }
    // The tiles and palette are freed only after the last streak has destroyed itself, as the
    // streaks draw from them.
    if (CountSpritesWithCallback(SpriteCB_LevelUpVertical) != 0)
        return;
    FreeSpriteTilesByTag((u16)task->tStreakTileTag);
    FreeSpritePaletteByTag((u16)task->tStreakPaletteTag);
    DestroyTask(taskId);
}

void CreateLevelUpVerticalSpritesTask(u16 x, u16 y, u16 tileTag, u16 paletteTag, u16 priority, u16 subpriority)
{
    SpriteSheet sheet = {sLevelUp_Gfx, LEVEL_UP_GFX_SIZE, tileTag};
    SpritePalette palette = {sLevelUp_Pal, paletteTag};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&palette);
    sSpriteTemplate_LevelUpVertical = {tileTag,
                                       paletteTag,
                                       &sOamData_LevelUpVertical[0],
                                       gDummySpriteAnimTable,
                                       SpriteFrameImageTable(),
                                       gDummySpriteAffineAnimTable,
                                       SpriteCB_LevelUpVertical};
    u8 taskId = CreateTask(Task_LevelUpVerticalSprites, 0);
    if (taskId < NUM_TASKS)
    {
        Task *task = &gTasks[taskId];
        // x and y name the middle of the effect. With x = 120 streaks start between 88 and 151,
        // and with y + 32 as the start a climb of 64 pixels ends at about y - 32.
        task->tStreakBaseX = (s16)(x - 32);
        task->tStreakBaseY = (s16)(y + 32);
        task->tStreakTileTag = (s16)tileTag;
        task->tStreakPaletteTag = (s16)paletteTag;
        task->tStreakPriority = (s16)priority;
        task->tStreakSubpriority = (s16)subpriority;
    }
    SetGpuReg(REG_OFFSET_BLDCNT, STREAK_BLDCNT);
    SetGpuReg(REG_OFFSET_BLDALPHA, STREAK_BLDALPHA);
}

bool8 LevelUpVerticalSpritesTaskIsRunning(void)
{
    // Stays TRUE until the last streak is gone and the graphics are freed, not just until the last
    // one is created.
    return FuncIsActiveTask(Task_LevelUpVerticalSprites);
}
