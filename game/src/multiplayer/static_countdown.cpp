// The packet-timed start countdown: a task in four states that runs the
// functions of its set, three still sprites stepped by a frame timer, and
// the timer itself, counted alone or taken from the leader's broadcast.
#include "multiplayer/static_countdown.h"


#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/sound.h"

// --- Game data ---
PC_ASSET_DATA(StaticCountdownSpriteTemplate, sSpriteTemplate_StaticCountdown, 1);
PC_ASSET_DATA(StoredSpriteSheet, sSpriteSheet_321Start_Static, 1);
PC_ASSET_ADDRS(sSpriteSheet_321Start_Static, offsetof(StoredSpriteSheet, data), sizeof(StoredSpriteSheet));
PC_ASSET_DATA(StoredSpritePalette, sSpritePalette_321Start_Static, 1);
PC_ASSET_ADDRS(sSpritePalette_321Start_Static, offsetof(StoredSpritePalette, data), sizeof(StoredSpritePalette));
PC_ASSET_DATA(u32, s321Start_Static_Gfx, STATIC_COUNTDOWN_LZ_WORDS);
PC_ASSET_DATA(u16, s321Start_Static_Pal, 16);
PC_ASSET_DATA(StaticCountdownAnim, sAnimCmds_StaticCountdown, STATIC_COUNTDOWN_ANIM_COUNT);

// StartSpriteAnim selects by position. SpriteCB_StaticCountdown passes its states 0, 1 and 2
// straight through as animation numbers, so the digits must stay first and in this order.
static const AnimSeq sAnims_StaticCountdown[STATIC_COUNTDOWN_ANIM_COUNT] = {
    sAnimCmds_StaticCountdown[ANIM_THREE],
    sAnimCmds_StaticCountdown[ANIM_TWO],
    sAnimCmds_StaticCountdown[ANIM_ONE],
    sAnimCmds_StaticCountdown[ANIM_START_LEFT],
    sAnimCmds_StaticCountdown[ANIM_START_MID],
    sAnimCmds_StaticCountdown[ANIM_START_RIGHT],
};

// The sprite templates made from the game data's entries; sprites keep their
// template's address.
static SpriteTemplate sStaticCountdownTemplates[1];

// One row per function set. The columns are chosen by the STATIC_COUNTDOWN_FUNC constants, so
// their order must match those.
static const TaskFunc sStaticCountdownFuncs[STATIC_COUNTDOWN_FUNC_SETS][STATIC_COUNTDOWN_FUNC_COUNT] = {
    {Task_StaticCountdown_Init, Task_StaticCountdown_Free, Task_StaticCountdown_Start, Task_StaticCountdown_Run},
};

// --- Task and sprite words ---

// Task states.
#define STATE_IDLE 1
#define STATE_START 2
#define STATE_RUN 3
#define STATE_END 4

// The t macros expand to data[...], so they work on a local pointer named data or as a member of a
// task. The s macros are meant as members of a sprite.
#define tState data[0]
#define tFuncSetId data[1]
#define tSpriteTemplateId data[2]
#define tSpriteSheetId data[3]
#define tSpritePalId data[4]
#define tInterval data[5]
#define tPriority data[6]
#define tSubpriority data[7]
#define tNumSprites data[8]
#define tX data[9]
#define tY data[10]
// Shares its word with tY, which is needed only while the sprites are created. The 88 left there
// is not a multiple of the interval 60, so it cannot hide a step: a timer value of 0 still counts
// as new.
#define tPrevTime data[10]   // once the sprites exist
#define tTimer data[11]
#define tLinkTimer data[12]
#define tSpriteIds(i) data[13 + (i)]

#define sInterval data[1]
#define sState data[2]
#define sTaskId data[3]
#define sId data[4]
#define sNumberSpriteId data[5]

#define DEFAULT_INTERVAL 60
#define DEFAULT_X 120
#define DEFAULT_Y 88
#define START_SPRITE_OFFSET_X 32
#define LEADER_MULTIPLAYER_ID 0

// The timer packet's size in the link's command words.
#define TIMER_PACKET_WORDS 6

// Calls one function of the task's own set; a set number outside the table is ignored. The func
// argument is not checked and must be one of the column constants.
static void RunSetFunc(u8 taskId, u8 func)
{
    u8 set = (u8)gTasks[taskId].tFuncSetId;
    if (set < STATIC_COUNTDOWN_FUNC_SETS)
        sStaticCountdownFuncs[set][func](taskId);
}

// --- The task ---

u8 CreateStaticCountdownTask(u8 funcSetId, u8 taskPriority)
{
    if (funcSetId >= STATIC_COUNTDOWN_FUNC_SETS)
        return TASK_NONE;
    u8 taskId = CreateTask(Task_StaticCountdown, taskPriority);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    s16 *data = gTasks[taskId].data;
    tState = STATE_IDLE;
    // Must be stored before RunSetFunc, which reads the set from the task.
    tFuncSetId = funcSetId;
    RunSetFunc(taskId, STATIC_COUNTDOWN_FUNC_INIT);
    return taskId;
}

// Only marks the task; the first digit's sprite is shown when the task next runs. Returns FALSE if
// no countdown task exists.
bool8 StartStaticCountdown(void)
{
    u8 taskId = FindTaskIdByFunc(Task_StaticCountdown);
    if (taskId == TASK_NONE)
        return FALSE;
    gTasks[taskId].tState = STATE_START;
    return TRUE;
}

// TRUE for as long as the task exists, so also while it is idle before the start. It turns FALSE
// once the end state has destroyed the task.
bool8 IsStaticCountdownRunning(void)
{
    return FuncIsActiveTask(Task_StaticCountdown);
}

void Task_StaticCountdown(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case STATE_START:
        RunSetFunc(taskId, STATIC_COUNTDOWN_FUNC_START);
        tState = STATE_RUN;
        break;
    case STATE_RUN:
        RunSetFunc(taskId, STATIC_COUNTDOWN_FUNC_RUN);
        break;
    case STATE_END:
        // Clean-up comes before DestroyTask because it reads the sprite ids and graphics numbers
        // from the task's data.
        RunSetFunc(taskId, STATIC_COUNTDOWN_FUNC_FREE);
        DestroyTask(taskId);
        break;
    }
}

// --- Graphics ---

static void LoadStaticCountdownGfx(u8 sheetId, u8 palId)
{
    if (sheetId < ARRAY_COUNT(sSpriteSheet_321Start_Static))
    {
        const StoredSpriteSheet &entry = sSpriteSheet_321Start_Static[sheetId];
        const u32 *lz = static_cast<const u32 *>(PcPtrAtChecked(entry.data, COMPRESSED_DATA_HEADER_SIZE));
        if (lz != nullptr)
        {
            CompressedSpriteSheet sheet = {lz, entry.size, entry.tag};
            LoadCompressedSpriteSheet(&sheet);
        }
    }
    if (palId < ARRAY_COUNT(sSpritePalette_321Start_Static))
    {
        const StoredSpritePalette &entry = sSpritePalette_321Start_Static[palId];
        const u16 *colors = static_cast<const u16 *>(PcPtrAtChecked(entry.data, 16 * sizeof(u16)));
        if (colors != nullptr)
        {
            SpritePalette palette = {colors, entry.tag};
            LoadSpritePalette(&palette);
        }
    }
}

// The template made from the game data's entry; null for an index outside it.
static const SpriteTemplate *StaticCountdownTemplate(u8 templateId)
{
    if (templateId >= ARRAY_COUNT(sSpriteTemplate_StaticCountdown))
        return nullptr;
    const StaticCountdownSpriteTemplate &stored = sSpriteTemplate_StaticCountdown[templateId];
    sStaticCountdownTemplates[templateId] = {stored.tileTag,           stored.paletteTag,
                                             &stored.oam,              sAnims_StaticCountdown,
                                             {},                       gDummySpriteAffineAnimTable,
                                             SpriteCallbackDummy};
    return &sStaticCountdownTemplates[templateId];
}

// Gives null for SPRITE_NONE and for a failed creation, so callers can handle missing sprites with
// a plain test. The parameter must be called data for the macro to work.
static Sprite *CountdownSprite(const s16 *data, u8 i)
{
    s16 id = tSpriteIds(i);
    return id >= 0 && id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Creates all three sprites at one position, invisible and without an active callback. The first
// later shows the digits and then one part of the start sign; the others hold the remaining parts.
void Task_StaticCountdown_Init(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tSpriteTemplateId = 0;
    tSpriteSheetId = 0;
    tSpritePalId = 0;
    tInterval = DEFAULT_INTERVAL;
    tPriority = 0;
    tSubpriority = 0;
    tNumSprites = STATIC_COUNTDOWN_SPRITES;
    tX = DEFAULT_X;
    tY = DEFAULT_Y;
    LoadStaticCountdownGfx((u8)tSpriteSheetId, (u8)tSpritePalId);
    const SpriteTemplate *t = StaticCountdownTemplate((u8)tSpriteTemplateId);
    // Marks every slot empty before the early return below, so Task_StaticCountdown_Free finds no
    // stray ids.
    for (u8 i = 0; i < STATIC_COUNTDOWN_SPRITES; i++)
        tSpriteIds(i) = SPRITE_NONE;
    if (t == nullptr)
        return;
    for (u8 i = 0; i < tNumSprites && i < STATIC_COUNTDOWN_SPRITES; i++)
    {
        u8 spriteId = CreateSprite(t, tX, tY, (u8)tSubpriority);
        tSpriteIds(i) = spriteId;
        // The failed id stays in the slot; CountdownSprite turns it into null later on.
        if (spriteId >= MAX_SPRITES)
            continue;
        Sprite *sprite = &gSprites[spriteId];
        // The hardware priority field has two bits, hence the mask.
        sprite->oam.priority = tPriority & 3;
        sprite->invisible = TRUE;
        sprite->sState = 0;
        sprite->sTaskId = taskId;
        sprite->sInterval = tInterval;
        sprite->sId = i;
        sprite->sNumberSpriteId = tSpriteIds(0);
    }
    if (Sprite *mid = CountdownSprite(data, 1))
    {
        StartSpriteAnim(mid, ANIM_START_MID);
        // The offsets put the second sprite at x = 120 - 32 = 88 and the third at 152, on either
        // side of the first at 120.
        mid->x2 = -START_SPRITE_OFFSET_X;
    }
    if (Sprite *right = CountdownSprite(data, 2))
    {
        StartSpriteAnim(right, ANIM_START_RIGHT);
        right->x2 = START_SPRITE_OFFSET_X;
    }
}

void Task_StaticCountdown_Start(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PlaySE(STATIC_COUNTDOWN_SE_DIGIT);
    if (Sprite *first = CountdownSprite(data, 0))
    {
        first->invisible = FALSE;
        // Only the first sprite gets the callback. It steps the whole countdown and shows or hides
        // the other two.
        first->callback = SpriteCB_StaticCountdown;
    }
    tState = STATE_RUN;
}

void Task_StaticCountdown_Free(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    for (u8 i = 0; i < STATIC_COUNTDOWN_SPRITES; i++)
        if (Sprite *sprite = CountdownSprite(data, i))
            DestroySprite(sprite);
    // The cast turns a negative number into a large one, so a single comparison rejects both ends.
    // Tiles and palette are freed after the sprites that use them.
    if ((u16)tSpriteSheetId < ARRAY_COUNT(sSpriteSheet_321Start_Static))
        FreeSpriteTilesByTag(sSpriteSheet_321Start_Static[tSpriteSheetId].tag);
    if ((u16)tSpritePalId < ARRAY_COUNT(sSpritePalette_321Start_Static))
        FreeSpritePaletteByTag(sSpritePalette_321Start_Static[tSpritePalId].tag);
}

// The timer: alone it counts the frames; linked, every player takes the
// leader's frame count from its broadcast, and the leader sends it.
void Task_StaticCountdown_Run(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!gReceivedRemoteLinkPlayers)
    {
        tTimer++;
        return;
    }
    // Without the mark the last packet was something else, and the timer keeps its value. The
    // leader, too, takes its time from the received packet and not from tLinkTimer, so that all
    // players step on the same count.
    if (gRecvCmds[LEADER_MULTIPLAYER_ID][1] == STATIC_COUNTDOWN_TIMER_MARK)
        tTimer = (s16)gRecvCmds[LEADER_MULTIPLAYER_ID][2];
    if (GetMultiplayerId() == LEADER_MULTIPLAYER_ID)
    {
        tLinkTimer++;
        // The words after the first two are set to 0 by the initialiser.
        u16 packet[TIMER_PACKET_WORDS] = {STATIC_COUNTDOWN_TIMER_MARK, (u16)tLinkTimer};
        Wlx_SendPacket(packet);
    }
}

// --- The sprites ---

static void SetCountdownSpritesInvisible(const s16 *data, u8 first, bool8 invisible)
{
    for (u8 i = first; i < STATIC_COUNTDOWN_SPRITES; i++)
        if (Sprite *sprite = CountdownSprite(data, i))
            sprite->invisible = invisible;
}

// Acts once on each timer value that is a multiple of the interval.
void SpriteCB_StaticCountdown(Sprite *sprite)
{
    if (sprite->sTaskId < 0 || sprite->sTaskId >= NUM_TASKS)
        return;
    s16 *data = gTasks[sprite->sTaskId].data;
    // The interval is tested first, as the remainder of a division by 0 is undefined. The last
    // test stops a repeated step when the timer keeps one value over several frames, as it can
    // while waiting for a packet.
    if (sprite->sInterval <= 0 || tTimer % sprite->sInterval != 0 || tTimer == tPrevTime)
        return;
    tPrevTime = tTimer;
    // With an interval of 60 and a first step at timer 0, the digits three, two and one come at 0,
    // 60 and 120, the start sign at 180 and the end at 240.
    switch (sprite->sState)
    {
    case 0:
        sprite->invisible = FALSE;
        [[fallthrough]];
    case 1:
    case 2:
        PlaySE(STATIC_COUNTDOWN_SE_DIGIT);
        StartSpriteAnim(sprite, (u8)sprite->sState);
        break;
    case 3:
        PlaySE(STATIC_COUNTDOWN_SE_START);
        StartSpriteAnim(sprite, ANIM_START_LEFT);
        // The first sprite is visible already, so only the other two parts of the sign are
        // switched on.
        SetCountdownSpritesInvisible(data, 1, FALSE);
        break;
    case 4:
        SetCountdownSpritesInvisible(data, 0, TRUE);
        // The sprites are only hidden here. The task destroys them on its next run, so this
        // callback does not free the sprite it is running on.
        tState = STATE_END;
        return;
    default:
        return;
    }
    sprite->sState++;
}
