// Field-move effects: the banner that shows a creature using a field move
// (window outdoors, columns indoors) with its cry, surfing onto water, the
// Ro Rovuze pose, the flying birds of a character and of the player, moving
// and breaking the form-changing species' rock, and the camera flash. Each
// runs as tasks and sprite callbacks and removes its own id when it ends.
#include "field/field_move_effects.h"

#include <cstring>

#include "constants/field.h"
#include "critter/critter.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/heal_machine.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/text_window.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Streak art for background 0, one set per banner style. Both sets load at the same character base
// and the same palette slot, so only one of them can be in video memory at a time.
PC_ASSET_DATA(u16, sFieldMoveStreaksOutdoors_Gfx, 256);
PC_ASSET_DATA(u16, sFieldMoveStreaksOutdoors_Pal, 16);
PC_ASSET_DATA(u16, sFieldMoveStreaksOutdoors_Tilemap, FIELD_MOVE_STREAKS_TILEMAP_SIZE);
PC_ASSET_DATA(u16, sFieldMoveStreaksIndoors_Gfx, 64);
PC_ASSET_DATA(u16, sFieldMoveStreaksIndoors_Pal, 16);
PC_ASSET_DATA(u16, sFieldMoveStreaksIndoors_Tilemap, FIELD_MOVE_STREAKS_TILEMAP_SIZE);
// Vertical offsets for the first 16 frames of the landing hop; FlyInJumpOffset supplies the values
// for the frames after them.
PC_ASSET_DATA(s16, sFlyInJumpOffsets, 16);
// Read by ResetBird in the order x, y, x2, y2.
PC_ASSET_DATA(s16, sFlyBirdResetPosition, 4);

#define MUS_SURF 305
#define SE_M_FLY 151
#define SE_M_ROCK_THROW 80
#define SE_M_EARTHQUAKE 81
#define HELP_CONTEXT_SURFING 22
#define HELD_MOVEMENT_START_ANIM_IN_DIRECTION 69
#define HELD_MOVEMENT_JUMP_IN_PLACE_WEST 84
#define HELD_MOVEMENT_FACE_WEST 2
#define FLY_BIRD_TEMPLATE 26
// Marks a bird that carries nothing. Zero cannot serve, because it is a valid sprite id, so code
// that clears a bird's data has to store this value in data[6] afterwards.
#define FLY_BIRD_NO_SPRITE 64
#define PLAYER_SPRITE_ANIM_FLY 22
// The top four bits of a tilemap entry choose its palette. 0xF000 is palette 15, the slot that the
// banner tasks load at colour 15 * 16.
#define BG0_PALETTE_BITS 0xF000
#define STREAK_ROWS 10
#define STREAK_FIRST_ROW 5

// The remainder keeps the index inside gObjectEvents whatever id the player avatar holds.
static ObjectEvent *Avatar(void)
{
    return &gObjectEvents[gPlayerAvatar.objectEventId % OBJECT_EVENTS_COUNT];
}

static Sprite *AvatarSprite(void)
{
    return BoundedSprite(gPlayerAvatar.spriteId);
}

// Falls back to 0 while there is no save block, so the bird code can use the result in positions
// and animation numbers without a check.
static u8 PlayerGender(void)
{
    return gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerGender : 0;
}

// Background 0's character and tilemap bases in video memory.
static u8 *Bg0CharBase(void)
{
    // Bits 2 and 3 of the control register select one of four 0x4000-byte character blocks.
    return &gPcVram[((GetGpuReg(REG_OFFSET_BG0CNT) >> 2) & 3) * 0x4000];
}

// Bits 8 to 12 select one of 32 screens of 0x800 bytes. The largest result is 31 * 0x800 = 0xF800,
// which still fits the 16-bit values that callers store it in.
static u32 Bg0TilemapOffset(void)
{
    return ((GetGpuReg(REG_OFFSET_BG0CNT) >> 8) & 0x1F) * 0x800u;
}

// Limits the start so that a whole 0x800-byte screen written from it ends inside video memory; a
// larger offset wraps round instead of running past the end.
static u16 *TilemapAt(u32 byteOffset)
{
    return reinterpret_cast<u16 *>(&gPcVram[byteOffset % (PC_VRAM_SIZE - 0x800)]);
}

// The callback takes two consecutive 16-bit words. In the banner tasks these are data[13] and
// data[14], directly before the sprite id in data[15].
static void SaveVBlankCallback(s16 *words)
{
    PcSetWordsPtr(words, reinterpret_cast<const void *>(gMain.vblankCallback));
}

// Reverses SaveVBlankCallback and must be given the same two words. The result can be null, which
// the VBlank callbacks check before calling it.
static IntrCallback SavedVBlankCallback(const s16 *words)
{
    return reinterpret_cast<IntrCallback>(PcCodeAt(PcGetWords32(words)));
}

// --- The banner: set-up ---

u32 FldEff_FieldMoveShowCritterInit(void)
{
    // Argument 0 carries both the party slot, in its low byte, and the cry flag. The flag has to
    // be read here, before the species overwrites the argument, and is then merged back in for
    // InitFieldMoveCritterSprite to find.
    u32 noDucking = gFieldEffectArguments[0] & SHOW_CRITTER_CRY_NO_DUCKING;
    Critter *critter = &gPlayerParty[(u8)gFieldEffectArguments[0] % PARTY_SIZE];
    gFieldEffectArguments[0] = GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) | noDucking;
    gFieldEffectArguments[1] = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    gFieldEffectArguments[2] = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    // Tasks that start the INIT effect wait for the SHOW_CRITTER id to leave the active list, so
    // the banner proper has to be started from here, within the same call.
    FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
    FieldEffectActiveListRemove(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
    return 0;
}

static void Task_ShowCritter_Outdoors(u8 taskId);
static void Task_ShowCritter_Indoors(u8 taskId);

u32 FldEff_FieldMoveShowCritter(void)
{
    // The choice of task function also decides the VBlank callback, since each callback finds its
    // task by that function. Both tasks share a layout: data[0] is the state, data[13] and
    // data[14] hold the saved callback and data[15] holds the creature's sprite id.
    TaskFunc func = IsMapTypeOutdoors(GetCurrentMapType()) ? Task_ShowCritter_Outdoors : Task_ShowCritter_Indoors;
    u8 taskId = CreateTask(func, 0xFF);
    if (taskId >= NUM_TASKS)
        return 0;
    gTasks[taskId].data[15] =
        InitFieldMoveCritterSprite(gFieldEffectArguments[0], gFieldEffectArguments[1], gFieldEffectArguments[2]);
    return 0;
}

// Makes the creature at x 320, which is 80 pixels beyond the right edge of the 240-pixel screen,
// and parks it there with a dummy callback until StartCritterSlide sets it moving. On failure it
// returns MAX_SPRITES, the value CritterSpriteMissing tests for.
u8 InitFieldMoveCritterSprite(u32 species, u32 otId, u32 personality)
{
    u8 spriteId = CreateCritterSprite_FieldMove((u16)species, otId, personality, 320, 80);
    if (spriteId >= MAX_SPRITES)
        return MAX_SPRITES;
    Sprite *sprite = &gSprites[spriteId];
    sprite->callback = SpriteCallbackDummy;
    sprite->oam.priority = 0;
    sprite->data[0] = (s16)species;
    // The cry flag is kept apart from the species because data[0] holds just 16 bits; the slide
    // callback reads data[6] when it picks how to play the cry.
    sprite->data[6] = (species & SHOW_CRITTER_CRY_NO_DUCKING) ? 1 : 0;
    return spriteId;
}

void LoadFieldMoveStreaksTilemapToVram(u16 screenBase)
{
    u16 *dest = TilemapAt(screenBase) + STREAK_FIRST_ROW * 32;
    for (u32 i = 0; i < FIELD_MOVE_STREAKS_TILEMAP_SIZE; i++)
        dest[i] = sFieldMoveStreaksOutdoors_Tilemap[i] | BG0_PALETTE_BITS;
}

// A banner whose creature sprite could not be made has nothing to slide:
// the slide counts as done.
static bool8 CritterSpriteMissing(const Task *task)
{
    return (u16)task->data[15] >= MAX_SPRITES;
}

// With no sprite nothing is started, and CritterSlideDone then reports TRUE at once, so the banner
// still runs through to its end.
static void StartCritterSlide(Task *task)
{
    if (!CritterSpriteMissing(task))
        gSprites[task->data[15]].callback = SpriteCB_FieldMoveCritterSlideOnscreen;
}

// data[7] is set by SpriteCB_FieldMoveCritterSlideOffscreen once the creature has left on the left
// side.
static bool8 CritterSlideDone(const Task *task)
{
    return CritterSpriteMissing(task) || gSprites[task->data[15]].data[7];
}

// Shared last step of both banners. The saved callback lives in the task's data, so it must be put
// back before DestroyTask. Otherwise the banner's callback would stay installed, find no task and
// return without running the saved one.
static void EndShowCritter(u8 taskId)
{
    Task *task = &gTasks[taskId];
    SetVBlankCallback(SavedVBlankCallback(&task->data[13]));
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    // The streak colours were loaded over background palette 15, so the standard menu palette is
    // loaded again once the banner is gone.
    Menu_LoadStdPal();
    if (!CritterSpriteMissing(task))
        FreeResourcesAndDestroySprite(&gSprites[task->data[15]], (u8)task->data[15]);
    // This is what releases the tasks that wait for the banner, such as those for surfing and
    // flying out.
    FieldEffectActiveListRemove(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
    DestroyTask(taskId);
}

// --- The banner outdoors ---

static void VBlankCB_ShowCritterEffect_Outdoors(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ShowCritter_Outdoors);
    if (taskId == TASK_NONE)
        return;
    Task *task = &gTasks[taskId];
    // The saved callback runs first, so the banner's window and scroll values are written last and
    // win over anything it put in the same registers.
    IntrCallback saved = SavedVBlankCallback(&task->data[13]);
    if (saved != nullptr)
        saved();
    SetGpuReg(REG_OFFSET_WIN0H, (u16)task->data[1]);
    SetGpuReg(REG_OFFSET_WIN0V, (u16)task->data[2]);
    SetGpuReg(REG_OFFSET_WININ, (u16)task->data[3]);
    SetGpuReg(REG_OFFSET_WINOUT, (u16)task->data[4]);
    SetGpuReg(REG_OFFSET_BG0HOFS, (u16)task->data[5]);
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)task->data[6]);
}

// The states change copies of the registers, and the VBlank callback writes them to the hardware:
// data[1] and data[2] are window 0's horizontal and vertical edges, data[3] and data[4] the inside
// and outside masks, data[5] and data[6] background 0's scroll. data[11] and data[12] keep the
// masks found at the start.
static void Task_ShowCritter_Outdoors(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 *data = task->data;
    switch (data[0])
    {
    case 0:
        data[11] = (s16)GetGpuReg(REG_OFFSET_WININ);
        data[12] = (s16)GetGpuReg(REG_OFFSET_WINOUT);
        // Must come before SetVBlankCallback below; saved later, the banner's callback would be
        // stored as its own predecessor and call itself without end.
        SaveVBlankCallback(&data[13]);
        // Edges are packed as left or top in the high byte and right or bottom in the low byte.
        // The window starts at x 240 with no visible width and one line high, from 80 to 81.
        data[1] = (s16)0xF0F1;
        data[2] = 0x5051;
        // Bit 0 is background 0. It is set in the inside mask 0x3F and clear in the outside mask
        // 0x3E, so the streaks show within window 0 alone while the other layers show everywhere.
        data[3] = 0x3F;
        data[4] = 0x3E;
        SetGpuReg(REG_OFFSET_WIN0H, (u16)data[1]);
        SetGpuReg(REG_OFFSET_WIN0V, (u16)data[2]);
        SetGpuReg(REG_OFFSET_WININ, (u16)data[3]);
        SetGpuReg(REG_OFFSET_WINOUT, (u16)data[4]);
        SetVBlankCallback(VBlankCB_ShowCritterEffect_Outdoors);
        data[0]++;
        break;
    case 1:
    {
        memcpy(Bg0CharBase(), sFieldMoveStreaksOutdoors_Gfx, sizeof(sFieldMoveStreaksOutdoors_Gfx));
        u32 tilemap = Bg0TilemapOffset();
        // Clears the whole screen map first, so that the rows above and below the streaks hold no
        // leftover entries.
        memset(TilemapAt(tilemap), 0, 0x800);
        LoadPalette(sFieldMoveStreaksOutdoors_Pal, 15 * 16, sizeof(sFieldMoveStreaksOutdoors_Pal));
        LoadFieldMoveStreaksTilemapToVram((u16)tilemap);
        data[0]++;
        break;
    }
    case 2:
    {
        // Lowering the horizontal scroll moves the streaks 16 pixels to the right per frame. The
        // later states repeat this line so the motion does not stall while the window stands open
        // or closes.
        data[5] -= 16;
        // The cast to unsigned matters: 0xF0F1 is negative as an s16, and shifting it directly
        // would give a negative left edge instead of 240.
        s16 left = (s16)((u16)data[1] >> 8);
        s16 top = (s16)((u16)data[2] >> 8);
        s16 bottom = (s16)(data[2] & 0xFF);
        left -= 16;
        top -= 2;
        bottom += 2;
        if (left < 0)
            left = 0;
        if (top < 40)
            top = 40;
        if (bottom > 120)
            bottom = 120;
        // Only the left edge moves, so the right edge's byte is carried over. The left edge goes
        // from 240 to 0 in 15 frames, while top (80 to 40) and bottom (81 to 120) need 20, so the
        // creature starts on the twentieth frame.
        data[1] = (s16)((left << 8) | (data[1] & 0xFF));
        data[2] = (s16)((top << 8) | bottom);
        if (left == 0 && top == 40 && bottom == 120)
        {
            StartCritterSlide(task);
            data[0]++;
        }
        break;
    }
    case 3:
        data[5] -= 16;
        if (CritterSlideDone(task))
            data[0]++;
        break;
    case 4:
    {
        data[5] -= 16;
        s16 top = (s16)((u16)data[2] >> 8);
        s16 bottom = (s16)(data[2] & 0xFF);
        // Tests the edges as they were before this frame's step, so the closed window gets shown
        // before the state moves on. From 40 and 120, six steps of 6 give 76 and 84, which snap to
        // 80 and 81; the seventh frame finds them closed and advances.
        bool8 closed = top >= 74 && bottom <= 87;
        top += 6;
        bottom -= 6;
        // Snapping to 80 and 81 stops the edges from crossing, and repeating the step on a closed
        // window gives the same two values again.
        if (top >= 75)
            top = 80;
        if (bottom < 87)
            bottom = 81;
        data[2] = (s16)((top << 8) | bottom);
        if (closed)
            data[0]++;
        break;
    }
    case 5:
        // The tilemap is wiped while the window is down to one line. Window 0 then opens over the
        // full screen (0 to 241 and 0 to 161, both past the edges) with the masks found at the
        // start. These values reach the hardware at the next VBlank, which is why the clean-up
        // waits for a separate state.
        memset(TilemapAt(Bg0TilemapOffset()), 0, 0x800);
        data[1] = 0x00F1;
        data[2] = 0x00A1;
        data[3] = data[11];
        data[4] = data[12];
        data[0]++;
        break;
    default:
        EndShowCritter(taskId);
        break;
    }
}

// --- The banner indoors ---

static void VBlankCB_ShowCritterEffect_Indoors(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ShowCritter_Indoors);
    if (taskId == TASK_NONE)
        return;
    Task *task = &gTasks[taskId];
    // Same order as outdoors: the saved callback first, then the banner's scroll, so that the
    // scroll is what stays in the registers.
    IntrCallback saved = SavedVBlankCallback(&task->data[13]);
    if (saved != nullptr)
        saved();
    SetGpuReg(REG_OFFSET_BG0HOFS, (u16)task->data[1]);
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)task->data[2]);
}

// data[1] is the scroll written to the register and data[3] the distance travelled, counted
// upwards. Both change by 16 pixels, two tile columns, which matches the two columns that the
// slide functions handle per step.
static void AnimateIndoorShowCritterBg(Task *task)
{
    task->data[1] -= 16;
    task->data[3] += 16;
}

static u16 *IndoorTilemap(const Task *task)
{
    // data[12] is signed, so an offset such as 0xF800 is stored as a negative number; the cast
    // brings it back.
    return TilemapAt((u16)task->data[12]);
}

// Draws the streaks two columns at a time while the background scrolls right. data[4] counts
// finished columns. At distance 0 it fills columns 0 and 1; at 16 pixels it fills 30 and 31, to
// the left of the first pair on the wrapping 32-column map; at 240 pixels it fills 2 and 3. That
// makes 16 steps, and the next call returns TRUE.
static bool8 SlideIndoorBannerOnscreen(Task *task)
{
    if (task->data[4] > 31)
        return TRUE;
    u16 scrolled = (u16)((task->data[3] >> 3) & 31);
    // Holds back the next pair until the background has scrolled far enough for it; data[4] grows
    // by 2 per step, in pace with the 16-pixel scroll.
    if (task->data[4] <= scrolled)
    {
        u16 d = (u16)((32 - scrolled) & 31);
        // The source column counts down from the right just as the target column does, so the
        // picture arrives with its columns in their proper order.
        u16 s = (u16)((32 - task->data[4]) & 31);
        u16 *dest = IndoorTilemap(task);
        for (u16 r = 0; r < STREAK_ROWS; r++)
        {
            u16 *row = &dest[(STREAK_FIRST_ROW + r) * 32];
            const u16 *src = &sFieldMoveStreaksIndoors_Tilemap[r * 32];
            row[d] = src[s] | BG0_PALETTE_BITS;
            row[(d + 1) & 31] = src[(s + 1) & 31] | BG0_PALETTE_BITS;
        }
        task->data[4] += 2;
    }
    return FALSE;
}

// Erases the banner from its trailing edge, two columns per step, until data[4] reaches 32. It
// relies on state 4 of the task having restarted data[3] and data[4], and compares the distance
// without wrapping it, since that count begins near zero again.
static bool8 SlideIndoorBannerOffscreen(Task *task)
{
    if (task->data[4] > 31)
        return TRUE;
    if ((task->data[3] >> 3) >= task->data[4])
    {
        // The scroll divided by 8 is the map column now at the left edge of the screen, so the
        // blank columns enter there and follow the streaks out to the right.
        u16 c = (u16)((task->data[1] >> 3) & 31);
        u16 *dest = IndoorTilemap(task);
        for (u16 r = 0; r < STREAK_ROWS; r++)
        {
            u16 *row = &dest[(STREAK_FIRST_ROW + r) * 32];
            row[c] = BG0_PALETTE_BITS;
            row[(c + 1) & 31] = BG0_PALETTE_BITS;
        }
        task->data[4] += 2;
    }
    return FALSE;
}

// data[1] and data[2] are background 0's scroll, data[3] the distance scrolled, data[4] the
// columns done, data[5] the saved inside mask and data[12] the tilemap offset. Unlike the outdoor
// task, it writes the window registers itself instead of through the VBlank callback.
static void Task_ShowCritter_Indoors(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 *data = task->data;
    switch (data[0])
    {
    case 0:
        SetGpuReg(REG_OFFSET_BG0HOFS, (u16)data[1]);
        SetGpuReg(REG_OFFSET_BG0VOFS, (u16)data[2]);
        SaveVBlankCallback(&data[13]);
        SetVBlankCallback(VBlankCB_ShowCritterEffect_Indoors);
        data[0]++;
        break;
    case 1:
        data[12] = (s16)Bg0TilemapOffset();
        memcpy(Bg0CharBase(), sFieldMoveStreaksIndoors_Gfx, sizeof(sFieldMoveStreaksIndoors_Gfx));
        memset(IndoorTilemap(task), 0, 0x800);
        LoadPalette(sFieldMoveStreaksIndoors_Pal, 15 * 16, sizeof(sFieldMoveStreaksIndoors_Pal));
        data[0]++;
        break;
    case 2:
        if (SlideIndoorBannerOnscreen(task))
        {
            data[5] = (s16)GetGpuReg(REG_OFFSET_WININ);
            SetGpuReg(REG_OFFSET_WININ, (u16)((data[5] & 0xFF) | 0x1100));
            SetGpuReg(REG_OFFSET_WIN1H, 0x00F0);
            SetGpuReg(REG_OFFSET_WIN1V, 0x2878);
            StartCritterSlide(task);
            data[0]++;
        }
        AnimateIndoorShowCritterBg(task);
        break;
    case 3:
        AnimateIndoorShowCritterBg(task);
        if (CritterSlideDone(task))
            data[0]++;
        break;
    case 4:
        // Restarts the distance for the way out, keeping just the part of the scroll within a
        // tile, and resets the column count; SlideIndoorBannerOffscreen compares the two.
        data[3] = data[1] & 7;
        data[1] -= 16;
        data[4] = 0;
        // Moves both of window 1's edges to 255, beyond the 240 by 160 screen, and restores the
        // saved mask, so the map shows again behind the streaks while they leave.
        SetGpuReg(REG_OFFSET_WIN1H, 0xFFFF);
        SetGpuReg(REG_OFFSET_WIN1V, 0xFFFF);
        SetGpuReg(REG_OFFSET_WININ, (u16)data[5]);
        data[0]++;
        break;
    case 5:
        AnimateIndoorShowCritterBg(task);
        if (SlideIndoorBannerOffscreen(task))
            data[0]++;
        break;
    default:
        memset(IndoorTilemap(task), 0, 0x800);
        EndShowCritter(taskId);
        break;
    }
}

// --- The creature's slide and cry ---

void SpriteCB_FieldMoveCritterSlideOnscreen(Sprite *sprite)
{
    // From x 320 this takes ten calls to reach 120. On the tenth the creature stops in mid-screen,
    // the cry plays once and the callback changes, so the cry cannot repeat.
    sprite->x -= 20;
    if (sprite->x > 120)
        return;
    sprite->x = 120;
    sprite->data[1] = 30;
    sprite->callback = SpriteCB_FieldMoveCritterWaitAfterCry;
    if (sprite->data[6])
        PlayCry_NormalNoDucking((u16)sprite->data[0], 0, 125, 10);
    else
        PlayCry_Normal((u16)sprite->data[0], 0);
}

// Holds the creature still for the 30 calls set in data[1]. This is a fixed wait; it does not ask
// whether the cry has ended.
void SpriteCB_FieldMoveCritterWaitAfterCry(Sprite *sprite)
{
    if (--sprite->data[1] <= 0)
        sprite->callback = SpriteCB_FieldMoveCritterSlideOffscreen;
}

// From x 120, the tenth call gives -80, the first value below -64, and sets data[7]. The callback
// does not destroy the sprite: the banner task still holds its id and frees it in EndShowCritter.
void SpriteCB_FieldMoveCritterSlideOffscreen(Sprite *sprite)
{
    sprite->x -= 20;
    if (sprite->x < -64)
        sprite->data[7] = TRUE;
}

// --- Surfing ---

static void Task_FldEffUseSurf(u8 taskId);

u32 FldEff_UseSurf(void)
{
    u8 taskId = CreateTask(Task_FldEffUseSurf, 0xFF);
    if (taskId >= NUM_TASKS)
        return 0;
    // Keeps the party slot in the task, because gFieldEffectArguments is shared and is filled anew
    // for the banner and for the surf blob.
    gTasks[taskId].data[15] = (s16)gFieldEffectArguments[0];
    Overworld_ClearSavedMusic();
    if (Overworld_MusicCanOverrideMapMusic(MUS_SURF))
        Overworld_ChangeMusicTo(MUS_SURF);
    return 0;
}

// data[1] and data[2] hold the water square and data[15] the party slot. The states run in this
// order: lock the field, pose, show the banner, jump onto the blob, then hand control back when
// the jump has ended.
static void Task_FldEffUseSurf(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *avatar = Avatar();
    switch (data[0])
    {
    case 0:
    {
        LockPlayerFieldControls();
        FreezeObjectEvents();
        gPlayerAvatar.preventStep = TRUE;
        SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_SURFING);
        s16 x, y;
        PlayerGetDestCoords(&x, &y);
        // One step on in the direction of movement gives the square to surf onto. It is worked out
        // before the jump starts, since the jump would change the coordinates it is based on.
        MoveCoords(avatar->movementDirection, &x, &y);
        data[1] = x;
        data[2] = y;
        data[0]++;
        break;
    }
    case 1:
        // A held movement may still be running from before the effect. The pose waits until that
        // movement has finished and been cleared.
        if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
            break;
        StartPlayerAvatarSummonCritterForFieldMoveAnim();
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_START_ANIM_IN_DIRECTION);
        data[0]++;
        break;
    case 2:
        // This checks the movement without clearing it; state 3 clears it before it gives the
        // avatar the jump.
        if (!ObjectEventCheckHeldMovementStatus(avatar))
            break;
        gFieldEffectArguments[0] = (u32)(u16)data[15] | SHOW_CRITTER_CRY_NO_DUCKING;
        FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
        data[0]++;
        break;
    case 3:
        // Waits for the banner's own id, which the INIT effect started in the previous state has
        // handed over to.
        if (FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER))
            break;
        ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_RIDE));
        ObjectEventClearHeldMovementIfFinished(avatar);
        ObjectEventSetHeldMovement(avatar, GetJumpSpecialMovementAction(avatar->movementDirection));
        // The blob is started with the stored water square and the avatar's object id. Its sprite
        // id is kept in the avatar, where the last state here and both flying tasks look it up.
        gFieldEffectArguments[0] = (u32)data[1];
        gFieldEffectArguments[1] = (u32)data[2];
        gFieldEffectArguments[2] = gPlayerAvatar.objectEventId;
        avatar->fieldEffectSpriteId = (u8)FieldEffectStart(FLDEFF_SURF_BLOB);
        data[0]++;
        break;
    default:
        // Runs each frame until the jump is over. Only then are steps allowed, objects unfrozen
        // and controls unlocked, so the player cannot move off in mid-jump.
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            break;
        gPlayerAvatar.flags &= (u8)~PLAYER_AVATAR_FLAG_CONTROLLABLE;
        gPlayerAvatar.preventStep = FALSE;
        ObjectEventSetHeldMovement(avatar, GetFaceDirectionMovementAction(avatar->movementDirection));
        SetSurfBlob_BobState(avatar->fieldEffectSpriteId, 1);
        UnfreezeObjectEvents();
        UnlockPlayerFieldControls();
        FieldEffectActiveListRemove(FLDEFF_USE_SURF);
        DestroyTask(taskId);
        SetHelpContext(HELP_CONTEXT_SURFING);
        break;
    }
}

// --- The Ro Rovuze pose ---

static void Task_FldEffUseRoRovuze(u8 taskId);

u32 FldEff_UseRoRovuze(void)
{
    if (gQuestLogState == 1)
        QuestLogRecordPlayerAvatarGfxTransitionWithDuration(QL_PLAYER_GFX_ROROVUZE, 89);
    CreateTask(Task_FldEffUseRoRovuze, 0xFF);
    return 0;
}

// Plays the pose and then rebuilds the avatar's look from its state flags, which this task leaves
// unchanged.
static void Task_FldEffUseRoRovuze(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *avatar = Avatar();
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        FreezeObjectEvents();
        gPlayerAvatar.preventStep = TRUE;
        data[0]++;
        break;
    case 1:
        if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
            break;
        StartPlayerAvatarRoRovuzeAnim();
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_START_ANIM_IN_DIRECTION);
        data[0]++;
        break;
    case 2:
    {
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            break;
        // Either bike flag is checked before surfing, and with none of the three set the normal
        // walking graphics are used.
        u8 kind = PLAYER_AVATAR_GFX_NORMAL;
        if (gPlayerAvatar.flags & (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE))
            kind = PLAYER_AVATAR_GFX_BIKE;
        else if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING)
            kind = PLAYER_AVATAR_GFX_RIDE;
        ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(kind));
        ObjectEventForceSetHeldMovement(avatar, GetFaceDirectionMovementAction(avatar->facingDirection));
        data[0]++;
        break;
    }
    default:
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            break;
        gPlayerAvatar.preventStep = FALSE;
        FieldEffectActiveListRemove(FLDEFF_USE_ROROVUZE);
        DestroyTask(taskId);
        break;
    }
}

// --- Birds ---

static const AffineAnimCmd sAffineAnim_FlyBirdLeaveBall[] = {
    AFFINE_ANIM_FRAME(16, 16, 0, 0),
    AFFINE_ANIM_FRAME(16, 16, 0, 15),
    AFFINE_ANIM_END,
};
// The first frame sets the scale and the second adds to it on each of 15 frames: 256 - 16 * 15 =
// 16, so the bird shrinks from full size to a sixteenth. The leave-ball animation above runs the
// same range upwards.
static const AffineAnimCmd sAffineAnim_FlyBirdReturnToBall[] = {
    AFFINE_ANIM_FRAME(256, 256, 0, 0),
    AFFINE_ANIM_FRAME(-16, -16, 0, 15),
    AFFINE_ANIM_END,
};
static const AffineAnimSeq sAffineAnims_FlyBirdBall[] = {sAffineAnim_FlyBirdLeaveBall,
                                                         sAffineAnim_FlyBirdReturnToBall};
// Shrinks the bird from 256 to 256 - 2 * 60 = 136, about half size, as it carries the player away.
// The fly-in animation starts at 136 and grows back to 256 at the same rate.
static const AffineAnimCmd sAffineAnim_FlyBirdFlyOut[] = {
    AFFINE_ANIM_FRAME(256, 256, 0, 0),
    AFFINE_ANIM_FRAME(-2, -2, 0, 60),
    AFFINE_ANIM_END,
};
static const AffineAnimCmd sAffineAnim_FlyBirdFlyIn[] = {
    AFFINE_ANIM_FRAME(136, 136, 0, 0),
    AFFINE_ANIM_FRAME(2, 2, 0, 60),
    AFFINE_ANIM_END,
};
// The order is the animId that callers pass: 0 to fly out, 1 to fly in.
static const AffineAnimSeq sAffineAnims_FlyBirdWithPlayer[] = {sAffineAnim_FlyBirdFlyOut, sAffineAnim_FlyBirdFlyIn};

static const SpriteTemplate *FlyBirdTemplate(void)
{
    return gFieldEffectObjectTemplatePointers[FLY_BIRD_TEMPLATE];
}

// Frees the bird's matrix once: a bird already drawn plainly keeps none.
static void BirdAffineOff(Sprite *sprite)
{
    // The double-size mode contains the normal-mode bit, so this one test finds a matrix in either
    // mode.
    if (sprite->oam.affineMode & OAM_AFFINE_NORMAL)
        FreeOamMatrix(sprite->oam.matrixNum);
    sprite->oam.affineMode = OAM_AFFINE_OFF;
    // Double-size drawing uses a larger box, so the offset from centre to corner has to be worked
    // out again or the bird would jump on screen.
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, OAM_AFFINE_OFF);
}

// The affine mode is set before the animation is initialised. The matrix that comes with it is
// given back by BirdAffineOff, so a flight that uses this must end there.
static void BirdAffineOn(Sprite *sprite, const AffineAnimSeq *anims, u16 count, u8 animId)
{
    sprite->affineAnims = AffineAnimTable(anims, count);
    sprite->oam.affineMode = OAM_AFFINE_DOUBLE;
    InitSpriteAffineAnim(sprite);
    StartSpriteAffineAnim(sprite, animId);
}

// Clearing data also clears the finished flag in data[7], so a task that polls
// GetFlyBirdAnimCompleted waits for the new flight and not the last one. data[6] is written after
// the memset because a cleared 0 would name sprite 0 as carried.
static void ResetBird(Sprite *sprite)
{
    sprite->x = sFlyBirdResetPosition[0];
    sprite->y = sFlyBirdResetPosition[1];
    sprite->x2 = sFlyBirdResetPosition[2];
    sprite->y2 = sFlyBirdResetPosition[3];
    memset(sprite->data, 0, sizeof(sprite->data));
    sprite->data[6] = FLY_BIRD_NO_SPRITE;
}

// Places the sprite a bird carries under it.
static void CarrySprite(const Sprite *bird, u16 carriedId)
{
    // The id arrives as unsigned, so a negative data word becomes a large number and is rejected
    // here as well.
    if (carriedId >= MAX_SPRITES)
        return;
    Sprite *carried = &gSprites[carriedId];
    // The bird's position is in plain screen terms, so the camera offset is switched off for the
    // carried sprite. Task_FlyIn switches it on again after landing.
    carried->coordOffsetEnabled = FALSE;
    // The bird's base and offset are folded into the carried sprite's base, and its own offsets
    // are zeroed so that nothing is added twice.
    carried->x = (s16)(bird->x + bird->x2);
    carried->y = (s16)(bird->y + bird->y2 - 8);
    carried->x2 = 0;
    carried->y2 = 0;
}

u32 FldEff_NpcFlyOut(void)
{
    u8 spriteId = CreateSprite(FlyBirdTemplate(), 120, 0, 1);
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->oam.paletteNum = 0;
        sprite->oam.priority = 1;
        sprite->callback = SpriteCB_NPCFlyOut;
        sprite->data[1] = (s16)gFieldEffectArguments[0];
    }
    PlaySE(SE_M_FLY);
    return spriteId;
}

// A half circle, with 256 units to the full turn. The angle grows by 4, so x2 runs from +140 to
// about -140 and y2 dips to 72 at the middle. The angle reaches 128 on call 32, and the effect
// stops itself there.
void SpriteCB_NPCFlyOut(Sprite *sprite)
{
    sprite->x2 = Cos(sprite->data[2], 140);
    sprite->y2 = Sin(sprite->data[2], 72);
    sprite->data[2] = (sprite->data[2] + 4) & 0xFF;
    if (sprite->data[0])
        CarrySprite(sprite, (u16)sprite->data[1]);
    if (sprite->data[2] >= 128)
        FieldEffectStop(sprite, FLDEFF_NPCFLY_OUT);
}

// The starting point (255, 180) lies outside the 240 by 160 screen; the first run of
// SpriteCB_FlyBirdLeaveBall replaces it.
u8 CreateFlyBirdSprite(void)
{
    u8 spriteId = CreateSprite(FlyBirdTemplate(), 255, 180, 1);
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->oam.paletteNum = 0;
        sprite->oam.priority = 1;
        sprite->callback = SpriteCB_FlyBirdLeaveBall;
    }
    return spriteId;
}

// A bird that could not be made counts as having finished each flight.
u8 GetFlyBirdAnimCompleted(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return TRUE;
    return (u8)gSprites[spriteId].data[7];
}

// The reset must come first: it clears the finished flag and the arc's angle, both of which the
// new callback uses from zero.
void StartFlyBirdSwoopDown(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return;
    ResetBird(&gSprites[spriteId]);
    gSprites[spriteId].callback = SpriteCB_FlyBirdSwoopDown;
}

void StartFlyBirdReturnToBall(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return;
    ResetBird(&gSprites[spriteId]);
    gSprites[spriteId].callback = SpriteCB_FlyBirdReturnToBall;
}

// The callbacks that carry a sprite read data[6] every frame, so the bird takes hold of the player
// from its next update.
void SetFlyBirdPlayerSpriteId(u8 birdSpriteId, u8 playerSpriteId)
{
    if (birdSpriteId < MAX_SPRITES)
        gSprites[birdSpriteId].data[6] = playerSpriteId;
}

void DoBirdSpriteWithPlayerAffineAnim(Sprite *sprite, u8 animId)
{
    BirdAffineOn(sprite, sAffineAnims_FlyBirdWithPlayer, ARRAY_COUNT(sAffineAnims_FlyBirdWithPlayer), animId);
}

// data[1] is the angle and data[2] the speed in 1/256 steps. The speed starts at 256 and gains 96
// per call until it passes 2047, so the angle moves by 1 unit at first and faster later. From 65
// it reaches 132 on call 18, past the limit of 129, which leaves room for the 15-frame growth.
void SpriteCB_FlyBirdLeaveBall(Sprite *sprite)
{
    // Once finished the bird holds still, and the matrix is not freed again, until a task gives it
    // another callback.
    if (sprite->data[7])
        return;
    if (sprite->data[0] == 0)
    {
        BirdAffineOn(sprite, sAffineAnims_FlyBirdBall, ARRAY_COUNT(sAffineAnims_FlyBirdBall), 0);
        sprite->data[0] = 1;
        sprite->data[2] = 256;
        sprite->x = PlayerGender() == 0 ? 128 : 118;
        sprite->y = -48;
        sprite->data[1] = 65;
    }
    else
    {
        sprite->data[1] += sprite->data[2] >> 8;
    }
    sprite->x2 = Cos(sprite->data[1], 120);
    sprite->y2 = Sin(sprite->data[1], 120);
    if (sprite->data[2] <= 2047)
        sprite->data[2] += 96;
    if (sprite->data[1] > 129)
    {
        sprite->data[7] = 1;
        BirdAffineOff(sprite);
    }
}

// Flies the same half circle as SpriteCB_NPCFlyOut and sets data[7] on call 32. Reaching the end
// does not stop it: the angle goes on round until another callback is set.
void SpriteCB_FlyBirdSwoopDown(Sprite *sprite)
{
    sprite->x2 = Cos(sprite->data[2], 140);
    sprite->y2 = Sin(sprite->data[2], 72);
    sprite->data[2] = (sprite->data[2] + 4) & 0xFF;
    if (sprite->data[6] != FLY_BIRD_NO_SPRITE)
        CarrySprite(sprite, (u16)sprite->data[6]);
    if (sprite->data[2] >= 128)
        sprite->data[7] = 1;
}

// A wider and slower arc: the angle grows by 2, so a flight from angle 0 takes 64 calls, slightly
// more than the 60 frames of scaling.
void SpriteCB_FlyBirdWithPlayer(Sprite *sprite)
{
    sprite->x2 = Cos(sprite->data[2], 180);
    sprite->y2 = Sin(sprite->data[2], 72);
    sprite->data[2] = (sprite->data[2] + 2) & 0xFF;
    if (sprite->data[6] != FLY_BIRD_NO_SPRITE)
        CarrySprite(sprite, (u16)sprite->data[6]);
    // The data[7] test makes the affine clean-up run once, although the callback keeps running
    // with the angle still above 128.
    if (sprite->data[2] >= 128 && !sprite->data[7])
    {
        BirdAffineOff(sprite);
        sprite->data[7] = 1;
    }
}

// Slows down as it nears the player. data[2] is the speed in 1/256 steps, data[4] the braking,
// data[3] the total angle covered. The steps go 8, 7, 6, 6, 5, 4, 3, 2 and then 1 per call, and
// the total passes 59 on call 27, when the bird is hidden and marked as finished.
void SpriteCB_FlyBirdReturnToBall(Sprite *sprite)
{
    if (sprite->data[7])
        return;
    s16 step;
    if (sprite->data[0] == 0)
    {
        BirdAffineOn(sprite, sAffineAnims_FlyBirdBall, ARRAY_COUNT(sAffineAnims_FlyBirdBall), 1);
        sprite->data[0] = 1;
        sprite->y = -32;
        sprite->data[2] = 2048;
        sprite->x = PlayerGender() == 0 ? 112 : 100;
        sprite->data[4] = 128;
        sprite->data[1] = 248;
        step = 8;
    }
    else
    {
        step = (s16)(sprite->data[2] >> 8);
    }
    // The angle starts at 248 and the first step of 8 wraps it to 0. The total in data[3] is kept
    // separately because the wrapped angle cannot show how far the bird has come.
    sprite->data[1] = (sprite->data[1] + step) & 0xFF;
    sprite->data[3] += step;
    sprite->x2 = Cos(sprite->data[1], 32);
    sprite->y2 = Sin(sprite->data[1], 120);
    if (sprite->data[2] > 256)
        sprite->data[2] -= sprite->data[4];
    if (sprite->data[4] <= 255)
        sprite->data[4] += 24;
    // Keeps the speed at one whole unit per call. Below 256 the shift would give a step of 0 and
    // the bird would never reach the end.
    if (sprite->data[2] < 256)
        sprite->data[2] = 256;
    if (sprite->data[3] > 59)
    {
        sprite->data[7] = 1;
        BirdAffineOff(sprite);
        sprite->invisible = TRUE;
    }
}

// Changes to the plain picture once the matrix shows unit scale (0x100) on either axis. The bird's
// data is left alone, so the arc goes on from its present angle with the same carried sprite. With
// the affine mode off, later calls return at the first test.
void TryChangeBirdSprite(Sprite *sprite)
{
    if (!(sprite->oam.affineMode & OAM_AFFINE_NORMAL))
        return;
    const OamMatrix &m = gOamMatrices[sprite->oam.matrixNum % OAM_MATRIX_COUNT];
    if (m.a == 0x100 || m.d == 0x100)
    {
        BirdAffineOff(sprite);
        StartSpriteAnim(sprite, 0);
        sprite->callback = SpriteCB_FlyBirdSwoopDown;
    }
}

// --- Flying out ---

static void Task_FlyOut(u8 taskId);
static void Task_FlyIn(u8 taskId);

u32 FldEff_FlyOut(void)
{
    u8 taskId = CreateTask(Task_FlyOut, 0xFE);
    if (taskId >= NUM_TASKS)
        return 0;
    gTasks[taskId].data[1] = (s16)gFieldEffectArguments[0];
    return 0;
}

// data[1] holds the party slot until state 2 puts the bird's sprite id there, data[2] is a delay
// counter and data[15] keeps the avatar flags. A bird that could not be made is skipped in each
// state that touches it, so the flight still reaches the warp.
static void Task_FlyOut(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *avatar = Avatar();
    Sprite *player = AvatarSprite();
    switch (data[0])
    {
    case 0:
        if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
            return;
        // The flags are saved before the state mask is changed to on foot; state 2 needs them to
        // know that the player was surfing.
        data[15] = gPlayerAvatar.flags;
        gPlayerAvatar.preventStep = TRUE;
        SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_ON_FOOT);
        StartPlayerAvatarSummonCritterForFieldMoveAnim();
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_START_ANIM_IN_DIRECTION);
        data[0]++;
        break;
    case 1:
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            return;
        gFieldEffectArguments[0] = (u32)(u16)data[1];
        FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
        data[0]++;
        break;
    case 2:
        if (FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER))
            return;
        if (data[15] & PLAYER_AVATAR_FLAG_SURFING)
        {
            SetSurfBlob_BobState(avatar->fieldEffectSpriteId, 2);
            SetSurfBlob_DontSyncAnim(avatar->fieldEffectSpriteId, 0);
        }
        data[1] = CreateFlyBirdSprite();
        data[0]++;
        break;
    case 3:
        if (!GetFlyBirdAnimCompleted((u8)data[1]))
            return;
        data[2] = 16;
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_FACE_WEST);
        data[0]++;
        break;
    case 4:
        // The zero test lets the state be entered again after the countdown has ended, while the
        // held movement is still finishing, without the counter going negative.
        if (data[2] != 0 && --data[2] != 0)
            return;
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            return;
        PlaySE(SE_M_FLY);
        if ((u16)data[1] < MAX_SPRITES)
        {
            Sprite *bird = &gSprites[data[1]];
            // A reset like the one in ResetBird, but with the swoop centred at x 120 on the top
            // edge. It also clears the finished flag left by the flight out of the ball.
            memset(bird->data, 0, sizeof(bird->data));
            bird->callback = SpriteCB_FlyBirdSwoopDown;
            bird->x = 120;
            bird->y = 0;
            bird->x2 = 0;
            bird->y2 = 0;
            bird->data[6] = FLY_BIRD_NO_SPRITE;
        }
        data[2] = 8;
        data[0]++;
        break;
    case 5:
        if (--data[2] > 0)
            return;
        ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_RIDE));
        StartSpriteAnim(player, PLAYER_SPRITE_ANIM_FLY);
        avatar->inanimate = TRUE;
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_JUMP_IN_PLACE_WEST);
        // The waits of 8 and 10 frames put the pick-up at about angle 18 * 4 = 72, just past the
        // lowest point of the swoop at 64. They must stay below the swoop's 32 calls: after that
        // data[7] is already set, and the flight with the player would count as finished at once.
        data[2] = 10;
        data[0]++;
        break;
    case 6:
        if (--data[2] > 0)
            return;
        ObjectEventClearHeldMovement(avatar);
        avatar->inanimate = FALSE;
        avatar->hasShadow = FALSE;
        if ((u16)data[1] < MAX_SPRITES)
        {
            Sprite *bird = &gSprites[data[1]];
            // The angle is kept, so the bird carries on from where the swoop had got to and only
            // changes to the wider arc.
            bird->data[6] = avatar->spriteId;
            // Gives animation 1 for gender 0 and 3 otherwise; the fly-in uses 2 and 4.
            StartSpriteAnim(bird, (u8)(PlayerGender() * 2 + 1));
            DoBirdSpriteWithPlayerAffineAnim(bird, 0);
            bird->callback = SpriteCB_FlyBirdWithPlayer;
        }
        CameraObjectReset2();
        data[0]++;
        break;
    case 7:
        if (!GetFlyBirdAnimCompleted((u8)data[1]))
            return;
        // The screen fades after the bird has finished its arc, and the last state holds the
        // effect open until that fade has ended.
        WarpFadeOutScreen();
        data[0]++;
        break;
    default:
        if (gPaletteFade.active)
            return;
        FieldEffectActiveListRemove(FLDEFF_FLY_OUT);
        DestroyTask(taskId);
        break;
    }
}

// --- Flying in ---

u32 FldEff_FlyIn(void)
{
    CreateTask(Task_FlyIn, 0xFE);
    return 0;
}

// Covers the 18 frames of state 2 in Task_FlyIn: the table for 0 to 15, then 4 for frame 16 and 8
// for frame 17.
static s16 FlyInJumpOffset(u16 i)
{
    if (i < ARRAY_COUNT(sFlyInJumpOffsets))
        return sFlyInJumpOffsets[i];
    return i == ARRAY_COUNT(sFlyInJumpOffsets) ? 4 : 8;
}

// data[1] is the bird's sprite id and later a closing delay. data[2] counts down the carried
// flight and then up through the hop, and data[15] keeps the avatar flags that the last state
// restores.
static void Task_FlyIn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *avatar = Avatar();
    Sprite *player = AvatarSprite();
    switch (data[0])
    {
    case 0:
    {
        if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
            return;
        data[2] = 33;
        data[15] = gPlayerAvatar.flags;
        gPlayerAvatar.preventStep = TRUE;
        SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_ON_FOOT);
        if (data[15] & PLAYER_AVATAR_FLAG_SURFING)
            SetSurfBlob_BobState(avatar->fieldEffectSpriteId, 0);
        ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_RIDE));
        CameraObjectReset2();
        ObjectEventTurn(avatar, DIR_WEST);
        StartSpriteAnim(player, PLAYER_SPRITE_ANIM_FLY);
        // The arrival hid the avatar object; its sprite follows the object.
        avatar->invisible = FALSE;
        player->invisible = FALSE;
        u8 birdId = CreateSprite(FlyBirdTemplate(), 255, 180, 1);
        if (birdId < MAX_SPRITES)
        {
            Sprite *bird = &gSprites[birdId];
            bird->oam.paletteNum = 0;
            bird->oam.priority = 1;
            ResetBird(bird);
            // Has to follow ResetBird, which sets data[6] to no sprite.
            bird->data[6] = avatar->spriteId;
            StartSpriteAnim(bird, (u8)(PlayerGender() * 2 + 2));
            DoBirdSpriteWithPlayerAffineAnim(bird, 1);
            bird->callback = SpriteCB_FlyBirdWithPlayer;
        }
        data[1] = birdId;
        data[0]++;
        break;
    }
    case 1:
        if ((u16)data[1] < MAX_SPRITES)
            TryChangeBirdSprite(&gSprites[data[1]]);
        if (data[2] != 0 && --data[2] != 0)
            return;
        // The bird must let go before the hop, since CarrySprite would otherwise overwrite the
        // player's position every frame.
        if ((u16)data[1] < MAX_SPRITES)
            gSprites[data[1]].data[6] = FLY_BIRD_NO_SPRITE;
        // Moves any remaining offset into the base position, so the hop's y2 is measured from the
        // place where the player was dropped.
        player->x += player->x2;
        player->y += player->y2;
        player->x2 = 0;
        player->y2 = 0;
        data[0]++;
        break;
    case 2:
        // The countdown in state 1 left data[2] at 0, so it serves directly as the hop's frame
        // index.
        player->y2 = FlyInJumpOffset((u16)data[2]);
        if (++data[2] >= 18)
            data[0]++;
        break;
    case 3:
        if (!GetFlyBirdAnimCompleted((u8)data[1]))
            return;
        avatar->inanimate = FALSE;
        // The player was moved freely by the bird, so the object is placed afresh on its own map
        // square, and the camera offset that CarrySprite switched off is enabled again.
        MoveObjectEventToMapCoords(avatar, avatar->currentCoords.x, avatar->currentCoords.y);
        player->coordOffsetEnabled = TRUE;
        player->x2 = 0;
        player->y2 = 0;
        StartPlayerAvatarSummonCritterForFieldMoveAnim();
        ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_START_ANIM_IN_DIRECTION);
        data[0]++;
        break;
    case 4:
        if (!ObjectEventClearHeldMovementIfFinished(avatar))
            return;
        StartFlyBirdReturnToBall((u8)data[1]);
        data[0]++;
        break;
    case 5:
        if (!GetFlyBirdAnimCompleted((u8)data[1]))
            return;
        // SpriteCB_FlyBirdReturnToBall has already given up the matrix and hidden the bird before
        // it reports completion, so just the sprite itself is left to destroy.
        if ((u16)data[1] < MAX_SPRITES)
            DestroySprite(&gSprites[data[1]]);
        data[1] = 16;
        data[0]++;
        break;
    default:
        if (data[1] != 0 && --data[1] != 0)
            return;
        // Tests the saved flags, because the live ones were changed to on foot in state 0; they
        // are restored a few lines below.
        if (data[15] & PLAYER_AVATAR_FLAG_SURFING)
        {
            ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_RIDE));
            SetSurfBlob_BobState(avatar->fieldEffectSpriteId, 1);
        }
        else
        {
            ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_NORMAL));
        }
        ObjectEventTurn(avatar, DIR_SOUTH);
        gPlayerAvatar.flags = (u8)data[15];
        gPlayerAvatar.preventStep = FALSE;
        FieldEffectActiveListRemove(FLDEFF_FLY_IN);
        DestroyTask(taskId);
        break;
    }
}

// --- Moving the rock ---

static void Task_MoveQuadrixRock_Step(u8 taskId);

u32 FldEff_MoveQuadrixRock(void)
{
    u8 objectEventId;
    // A non-zero result means that no such object was found, in which case objectEventId is not
    // set and must not be used.
    if (TryGetObjectEventIdByLocalIdAndMap((u8)gFieldEffectArguments[0], (u8)gFieldEffectArguments[1],
                                           (u8)gFieldEffectArguments[2], &objectEventId))
    {
        // Nothing to move: the effect ends at once.
        FieldEffectActiveListRemove(FLDEFF_MOVE_QUADRIX_ROCK);
        return 0;
    }
    ObjectEvent *object = &gObjectEvents[objectEventId];
    s16 x = (s16)(gFieldEffectArguments[3] + MAP_OFFSET);
    s16 y = (s16)(gFieldEffectArguments[4] + MAP_OFFSET);
    // The old square is read before ShiftObjectEventCoords changes it. The object's coordinates
    // jump to the target at once, while the sprite catches up over the following frames.
    s16 oldX = object->currentCoords.x;
    s16 oldY = object->currentCoords.y;
    ShiftObjectEventCoords(object, x, y);
    Sprite *sprite = BoundedSprite(object->spriteId);
    u8 taskId = CreateTask(Task_MoveQuadrixRock_Step, 80);
    if (taskId >= NUM_TASKS)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[1] = object->spriteId;
    // The target in pixels is the sprite's present place plus 16 per square moved: two squares to
    // the right give x + 32.
    data[2] = (s16)(sprite->x + (x - oldX) * 16);
    data[3] = (s16)(sprite->y + (y - oldY) * 16);
    data[8] = (s16)gFieldEffectArguments[5];
    data[9] = objectEventId;
    return 0;
}

// Slides in sixteenths of a pixel: data[4] and data[5] are the position, data[6] and data[7] the
// step, data[8] the frames left. One square over 8 frames is 256 / 8 = 32 per frame, or 2 pixels.
static void Task_MoveQuadrixRock_Step(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    Sprite *sprite = BoundedSprite((u16)data[1]);
    if (data[10] == 0)
    {
        data[10] = 1;
        data[4] = (s16)(sprite->x << 4);
        data[5] = (s16)(sprite->y << 4);
        // A duration of 0 skips the division, and the sprite is put on its target in this same
        // call.
        if (data[8] != 0)
        {
            data[6] = (s16)((s16)(data[2] * 16 - data[4]) / data[8]);
            data[7] = (s16)((s16)(data[3] * 16 - data[5]) / data[8]);
        }
    }
    if (data[8] != 0)
    {
        data[8]--;
        data[4] += data[6];
        data[5] += data[7];
        sprite->x = (s16)(data[4] >> 4);
        sprite->y = (s16)(data[5] >> 4);
        return;
    }
    ObjectEvent *object = &gObjectEvents[(u16)data[9] % OBJECT_EVENTS_COUNT];
    // Sets the exact target, because the division drops remainders: 256 over 3 frames steps by 85
    // and ends at 255, one pixel short.
    sprite->x = data[2];
    sprite->y = data[3];
    ShiftStillObjectEventCoords(object);
    object->triggerGroundEffectsOnStop = TRUE;
    FieldEffectActiveListRemove(FLDEFF_MOVE_QUADRIX_ROCK);
    DestroyTask(taskId);
}

// --- Breaking the rock ---

static void Task_DestroyQuadrixRock(u8 taskId);
static void Task_QuadrixRockCameraShake(u8 taskId);
static void SpriteCB_QuadrixRockFragment(Sprite *sprite);

// Game data: the fragments' sheet and animations (one piece each).
#define QUADRIX_ROCK_FRAGMENT_TILES 4
// Four fragments of four tiles at 32 bytes each, 512 bytes in all.
PC_ASSET_DATA(u8, sQuadrixRockFragment_Gfx, QUADRIX_ROCK_FRAGMENT_TILES * 4 * 32);
static const SpriteSheet sQuadrixRockFragmentSheet = {sQuadrixRockFragment_Gfx, sizeof(sQuadrixRockFragment_Gfx),
                                                      0x1012};
// Shape 0 with size 1 is a 16 by 16 sprite, which is four tiles; hence the animations start at
// tiles 0, 4, 8 and 12.
static const OamData sOam_QuadrixRockFragment = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0,
                                                 .shape = 0, .x = 0, .matrixNum = 0, .size = 1, .tileNum = 0,
                                                 .priority = 1, .paletteNum = 0, .affineParam = 0};
static const AnimCmd sAnim_RockFragmentTopLeft[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimCmd sAnim_RockFragmentTopRight[] = {ANIM_FRAME(4, 0), ANIM_END};
static const AnimCmd sAnim_RockFragmentBottomLeft[] = {ANIM_FRAME(8, 0), ANIM_END};
static const AnimCmd sAnim_RockFragmentBottomRight[] = {ANIM_FRAME(12, 0), ANIM_END};
static const AnimSeq sAnims_QuadrixRockFragment[] = {sAnim_RockFragmentTopLeft, sAnim_RockFragmentTopRight,
                                                     sAnim_RockFragmentBottomLeft, sAnim_RockFragmentBottomRight};
// The tile tag must match the sheet's 0x1012. No palette tag is given, since
// CreateQuadrixRockFragments copies the rock's palette number to each piece.
static const SpriteTemplate sSpriteTemplate_QuadrixRockFragment = {
    0x1012, SPRITE_TAG_NONE, &sOam_QuadrixRockFragment, sAnims_QuadrixRockFragment, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_QuadrixRockFragment};

u32 FldEff_DestroyQuadrixRock(void)
{
    u8 objectEventId;
    if (TryGetObjectEventIdByLocalIdAndMap((u8)gFieldEffectArguments[0], (u8)gFieldEffectArguments[1],
                                           (u8)gFieldEffectArguments[2], &objectEventId))
    {
        FieldEffectActiveListRemove(FLDEFF_DESTROY_QUADRIX_ROCK);
        return 0;
    }
    u8 taskId = CreateTask(Task_DestroyQuadrixRock, 80);
    if (taskId >= NUM_TASKS)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[2] = objectEventId;
    // The three arguments that identify the object are copied, since the shared argument array may
    // be filled again by another effect before the rock is removed.
    data[6] = (s16)gFieldEffectArguments[0];
    data[7] = (s16)gFieldEffectArguments[1];
    data[8] = (s16)gFieldEffectArguments[2];
    return 0;
}

// data[1] is the state, data[2] the object's index, data[3] the shake timer and data[5] the id of
// the camera shake task.
static void Task_DestroyQuadrixRock(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Repeated every frame: with the panning callback cleared, the offsets set by the shake task
    // are what moves the camera. The last state installs the callback again without clearing it.
    InstallCameraPanAheadCallback();
    SetCameraPanningCallback(nullptr);
    ObjectEvent *object = &gObjectEvents[(u16)data[2] % OBJECT_EVENTS_COUNT];
    switch (data[1])
    {
    case 0:
        data[5] = CreateTask(Task_QuadrixRockCameraShake, 90);
        PlaySE(SE_M_EARTHQUAKE);
        data[1]++;
        break;
    case 1:
        // The shake runs alone first; the rock breaks on the 121st call.
        if (++data[3] <= 120)
            break;
        // The object's own flag: its sprite takes it every frame.
        object->invisible = TRUE;
        BoundedSprite(object->spriteId)->invisible = TRUE;
        // The backgrounds turn fully white at once, and the fade then brings them back from 16 to
        // 0, which gives the flash.
        BlendPalettes(PALETTES_BG, 16, RGB_WHITE);
        BeginNormalPaletteFade(PALETTES_BG, 0, 16, 0, RGB_WHITE);
        // The pieces take their position and palette from the rock's sprite, so they are made
        // while the object still exists; it is removed in the last state.
        CreateQuadrixRockFragments(BoundedSprite(object->spriteId));
        PlaySE(SE_M_ROCK_THROW);
        StartEndingQuadrixRockCameraShake((u8)data[5]);
        data[3] = 0;
        data[1]++;
        break;
    default:
        // Both must have ended: removing the rock earlier would also put back the normal camera
        // callback while the shake is still panning.
        if (gPaletteFade.active || FuncIsActiveTask(Task_QuadrixRockCameraShake))
            break;
        InstallCameraPanAheadCallback();
        RemoveObjectEventByLocalIdAndMap((u8)data[6], (u8)data[7], (u8)data[8]);
        FieldEffectActiveListRemove(FLDEFF_DESTROY_QUADRIX_ROCK);
        DestroyTask(taskId);
        break;
    }
}

// Asks the shake to fade out; the task ends itself later. An id from a failed CreateTask is
// ignored.
void StartEndingQuadrixRockCameraShake(u8 taskId)
{
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[7] = 1;
}

// data[5] is the strength, held at 4 until data[7] is set. It then drops by 1 every 21 calls, so
// the shake dies away over 4 * 21 = 84 calls.
static void Task_QuadrixRockCameraShake(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[7] == 0)
    {
        data[5] = 4;
    }
    else if (++data[6] >= 21)
    {
        data[6] = 0;
        data[5]--;
    }
    if (data[5] <= 0)
    {
        // Centres the camera before the task goes, so that no offset is left behind.
        SetCameraPanning(0, 0);
        UpdateCameraPanning();
        DestroyTask(taskId);
        return;
    }
    if (++data[4] >= 2)
    {
        data[4] = 0;
        // Flips the direction every second call, so the view swings between +4 and -4 lines at
        // full strength.
        data[3] ^= 1;
        SetCameraPanning(0, data[3] ? data[5] : (s16)-data[5]);
    }
    UpdateCameraPanning();
}

void CreateQuadrixRockFragments(Sprite *rockSprite)
{
    LoadSpriteSheet(&sQuadrixRockFragmentSheet);
    // The camera offset is added because the pieces are placed in screen coordinates and do not
    // follow the map.
    s16 x = (s16)(rockSprite->x + rockSprite->x2 + gTotalCameraPixelOffsetX);
    s16 y = (s16)(rockSprite->y + rockSprite->y2 - 4 + gTotalCameraPixelOffsetY);
    for (u8 i = 0; i < 4; i++)
    {
        u8 spriteId = CreateSprite(&sSpriteTemplate_QuadrixRockFragment, x, y, 0);
        // A piece that could not be made is left out and the others still appear.
        if (spriteId >= MAX_SPRITES)
            continue;
        StartSpriteAnim(&gSprites[spriteId], i);
        gSprites[spriteId].data[0] = i;
        gSprites[spriteId].oam.paletteNum = rockSprite->oam.paletteNum;
    }
}

// Sends each piece towards its own corner, chosen by the index in data[0], at 16 pixels across and
// 12 down or up per call. It destroys itself once outside the screen with a 4-pixel margin: from
// (120, 80) that is on the eighth call.
static void SpriteCB_QuadrixRockFragment(Sprite *sprite)
{
    static const s8 sMoves[4][2] = {{-16, -12}, {16, -12}, {-16, 12}, {16, 12}};
    const s8 *move = sMoves[(u16)sprite->data[0] % 4];
    sprite->x += move[0];
    sprite->y += move[1];
    if (sprite->x < -4 || sprite->x > 244 || sprite->y < -4 || sprite->y > 164)
        DestroySprite(sprite);
}

// --- The camera flash ---

static void Task_PhotoFlash(u8 taskId);

u32 FldEff_PhotoFlash(void)
{
    BlendPalettes(PALETTES_ALL, 16, RGB_WHITE);
    // The task made below does nothing but poll gPaletteFade.active, so the fade has to be under
    // way before that task first runs; otherwise the effect would count as finished at once.
    BeginNormalPaletteFade(PALETTES_ALL, -1, 15, 0, RGB_WHITE);
    CreateTask(Task_PhotoFlash, 90);
    return 0;
}

static void Task_PhotoFlash(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    FieldEffectActiveListRemove(FLDEFF_PHOTO_FLASH);
    DestroyTask(taskId);
}
