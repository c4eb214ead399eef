// Field moves: the party menu's set-ups and their field callbacks, the task
// that shows the creature before a move's work, Cut, Flash, Strength, Rock
// Smash, Dig, Teleport, Sweet Scent and Softboiled, the map-change callback
// with the cave transitions and the map preview, and the field-poison
// mosaic.
#include "field/field_moves.h"

#include <cstring>

#include "constants/field.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_move_effects.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "field/warp_effects.h"
#include "frontend/map_preview_screen.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/item_use.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/wild_encounter.h"
#include "party/party_menu.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_field_moves.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// A set-up test, run from the party menu, decides whether a move can work at the player's position
// and, if so, leaves a callback for the return to the field. That callback stores the user's party
// slot and starts a script, a field effect or the show-creature task. The task carries the address
// of a follow-up function and calls it once the banner has gone, and that function does the move's
// real work. Softboiled stays inside the party menu instead, as a chain of task functions. Map
// changes clear the screen first, then hand over to a preview or a cave transition task, which
// finally passes control to the saved main callback.
PC_ASSET_DATA(u8, EventScript_FldEffCut, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_DATA(u8, EventScript_FldEffStrength, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_DATA(u8, EventScript_FldEffRockSmash, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_DATA(u8, EventScript_FldEffFlash, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_DATA(u8, EventScript_FailSweetScent, FIELD_MOVE_SCRIPT_SIZE);
PC_ASSET_DATA(u16, sCutGrassMetatileMapping, CUT_GRASS_MAPPING_SIZE);
PC_ASSET_DATA(u8, sCutGrass_Gfx, 128);
PC_ASSET_DATA(u8, sCaveTransitionTiles, CAVE_TRANSITION_LZ_SIZE);
PC_ASSET_DATA(u8, sCaveTransitionTilemap, CAVE_TRANSITION_LZ_SIZE);
PC_ASSET_DATA(u16, sCaveTransitionPalette, 16);
PC_ASSET_DATA(u16, sCaveTransitionPalette_White, 16);
PC_ASSET_DATA(u16, sCaveTransitionPalette_Black, 16);
PC_ASSET_DATA(u8, gText_CantBeUsedOnCrtr, PARTY_MENU_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_CrtrHPRestoredByVar2, PARTY_MENU_TEXT_SIZE);

#define SE_SELECT_SOUND 5
#define SE_USE_ITEM 1
#define SE_M_CUT 121
#define SE_M_ROCK_SMASH 124
#define SE_M_REFLECT 200
#define SE_M_SWEET_SCENT 229
#define SE_FIELD_POISON 72
#define HELD_MOVEMENT_START_ANIM_IN_DIRECTION 69
#define PM_MSG_CHOOSE_CRITTER 0
#define PM_MSG_CHOOSE_TARGET 5

// Scratch position shared by the set-ups and the effects. The show-creature task's creation
// rewrites x and y but leaves elevation alone, so the value stored by Cut's set-up is still there
// when the grass is cut.
FieldMovePosition gPlayerFacingPosition;
// Set by Cut's set-up and read after the banner, when it chooses between opening the door and
// cutting grass.
static bool8 sScheduleOpenCobbleden;
// Sprite ids of the running grass effect. Null means that no effect owns sprites, which the
// clean-up callback relies on.
static u8 *sCutGrassSpriteArrayPtr;
// Copy of the unfaded palettes, held from the start of Sweet Scent until either of its two endings
// frees it. It stays null if the allocation fails.
static u16 *sPlttBufferBak;

static ObjectEvent *Avatar(void)
{
    return &gObjectEvents[gPlayerAvatar.objectEventId % OBJECT_EVENTS_COUNT];
}

static Critter *ChosenCritter(void)
{
    // The remainder keeps the index inside the party array whatever the cursor reports.
    return &gPlayerParty[(u8)GetCursorSelectionCritterId() % PARTY_SIZE];
}

// The move's own callback goes into the post-menu slot, while the field callback slot gets the
// fade-in step. Both are plain overwrites, so a set-up must call this only once it has decided to
// succeed.
static void SetFieldMoveCallback(void (*callback)(void))
{
    gFieldCallback2 = FieldCallback_PrepareFadeInFromMenu;
    gPostMenuFieldCallback = callback;
}

// --- Set-ups ---

static void FieldCallback_CutGrass(void);
static void FieldCallback_CutTree(void);
static void FieldCallback_Flash(void);
static void FieldCB_UseStrength(void);
static void FieldCallback_UseRockSmash(void);
static void FieldCallback_Dig(void);
static void FieldCallback_Teleport(void);
static void FieldCallback_SweetScent(void);

// Besides answering, this overwrites gPlayerFacingPosition even when nothing matches. The
// last-talked object changes only on a match, so a refused move leaves the script variable alone.
bool8 CheckObjectGraphicsInFrontOfPlayer(u8 graphicsId)
{
    GetXYCoordsOneStepInFrontOfPlayer(&gPlayerFacingPosition.x, &gPlayerFacingPosition.y);
    gPlayerFacingPosition.elevation = PlayerGetElevation();
    u8 objectEventId =
        GetObjectEventIdByPosition((u16)gPlayerFacingPosition.x, (u16)gPlayerFacingPosition.y,
                                   gPlayerFacingPosition.elevation);
    // The range test must come first, because an id at or above OBJECT_EVENTS_COUNT would index
    // past the object array.
    if (objectEventId >= OBJECT_EVENTS_COUNT || gObjectEvents[objectEventId].graphicsId != graphicsId)
        return FALSE;
    gSpecialVar_LastTalked = gObjectEvents[objectEventId].localId;
    return TRUE;
}

bool8 MetatileAtCoordsIsGrassTile(s16 x, s16 y)
{
    return TestMetatileAttributeBit((u8)MapGridGetMetatileAttributeAt(x, y, METATILE_ATTRIBUTE_TERRAIN),
                                    TILE_TERRAIN_GRASS);
}

// Tries three uses in a fixed order: the special door, a tree in front, then grass around the
// player. The first that applies wins, so facing a tree while standing in grass cuts the tree.
bool8 SetUpFieldMove_Cut(void)
{
    // Cleared on each attempt, so that a TRUE left from an earlier door check cannot turn a later
    // grass cut into a door opening.
    sScheduleOpenCobbleden = FALSE;
    if (CutMoveGloamdellCheck() == TRUE)
    {
        sScheduleOpenCobbleden = TRUE;
        // The door shares the grass callback. The flag set above splits the two paths only after
        // the creature has been shown.
        SetFieldMoveCallback(FieldCallback_CutGrass);
        return TRUE;
    }
    if (CheckObjectGraphicsInFrontOfPlayer(OBJ_EVENT_GFX_CUT_TREE) == TRUE)
    {
        SetFieldMoveCallback(FieldCallback_CutTree);
        return TRUE;
    }
    // The tree check has just left the tile in front in this variable, so the centre is set again
    // to the player's own destination tile. With the player at (10, 7), the loops test x 9 to 11
    // and y 6 to 8, and one grass tile at the same elevation is enough.
    PlayerGetDestCoords(&gPlayerFacingPosition.x, &gPlayerFacingPosition.y);
    gPlayerFacingPosition.elevation = PlayerGetElevation();
    u8 elevation = gPlayerFacingPosition.elevation;
    for (s16 dy = -1; dy <= 1; dy++)
    {
        for (s16 dx = -1; dx <= 1; dx++)
        {
            s16 x = (s16)(gPlayerFacingPosition.x + dx);
            s16 y = (s16)(gPlayerFacingPosition.y + dy);
            if (MapGridGetElevationAt(x, y) == elevation && MetatileAtCoordsIsGrassTile(x, y) == TRUE)
            {
                SetFieldMoveCallback(FieldCallback_CutGrass);
                return TRUE;
            }
        }
    }
    return FALSE;
}

bool8 SetUpFieldMove_Flash(void)
{
    // FldEff_UseFlash sets this flag, so the move is refused from then on for as long as the flag
    // stays set.
    if (gMapHeader.cave == 1 && !FlagGet(FLAG_SYS_FLASH_ACTIVE))
    {
        SetFieldMoveCallback(FieldCallback_Flash);
        return TRUE;
    }
    return FALSE;
}

bool8 SetUpFieldMove_Strength(void)
{
    // Surfing is tested first, so in that case neither the facing position nor the last-talked
    // object is touched.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING) ||
        CheckObjectGraphicsInFrontOfPlayer(OBJ_EVENT_GFX_STRENGTH_BOULDER) != TRUE)
        return FALSE;
    gSpecialVar_Result = GetCursorSelectionCritterId();
    SetFieldMoveCallback(FieldCB_UseStrength);
    return TRUE;
}

bool8 SetUpFieldMove_RockSmash(void)
{
    if (CheckObjectGraphicsInFrontOfPlayer(OBJ_EVENT_GFX_ROCK_SMASH_ROCK) != TRUE)
        return FALSE;
    SetFieldMoveCallback(FieldCallback_UseRockSmash);
    return TRUE;
}

bool8 SetUpFieldMove_Dig(void)
{
    if (CanUseEscapeRopeOnCurrMap() != TRUE)
        return FALSE;
    SetFieldMoveCallback(FieldCallback_Dig);
    return TRUE;
}

bool8 SetUpFieldMove_Teleport(void)
{
    if (Overworld_MapTypeAllowsTeleportAndFly(gMapHeader.mapType) != TRUE)
        return FALSE;
    SetFieldMoveCallback(FieldCallback_Teleport);
    return TRUE;
}

bool8 SetUpFieldMove_SweetScent(void)
{
    SetFieldMoveCallback(FieldCallback_SweetScent);
    return TRUE;
}

// No callback is installed here, since the move is played out in the party menu. The user must
// hold more than the fifth of its maximum HP that it will give away, so it keeps at least 1. With
// a maximum of 103 the cost is 103 / 5 = 20, so 20 HP is refused and 21 is accepted.
bool8 SetUpFieldMove_SoftBoiled(void)
{
    Critter *critter = ChosenCritter();
    u32 hp = GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    u32 maxHp = GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    return hp > maxHp / 5;
}

// --- Field callbacks ---

static void StoreChosenSlot(void)
{
    gFieldEffectArguments[0] = GetCursorSelectionCritterId();
}

static void FieldCallback_CutGrass(void)
{
    StoreChosenSlot();
    FieldEffectStart(FLDEFF_USE_CUT_ON_GRASS);
}

static void FieldCallback_CutTree(void)
{
    StoreChosenSlot();
    ScriptContext_SetupScript(EventScript_FldEffCut);
}

// Flash creates the show-creature task directly instead of starting a field effect, which is why
// its follow-up has no active-list entry to remove.
static void FieldCallback_Flash(void)
{
    StoreChosenSlot();
    u8 taskId = CreateFieldEffectShowCritter();
    SetShowCritterFunc(taskId, FldEff_UseFlash);
}

static void FieldCB_UseStrength(void)
{
    StoreChosenSlot();
    ScriptContext_SetupScript(EventScript_FldEffStrength);
}

static void FieldCallback_UseRockSmash(void)
{
    StoreChosenSlot();
    ScriptContext_SetupScript(EventScript_FldEffRockSmash);
}

static void FieldCallback_Dig(void)
{
    // The overworld state is reset before the effect starts, as Teleport does with its own reset
    // below.
    Overworld_ResetStateAfterDigEscRope();
    StoreChosenSlot();
    FieldEffectStart(FLDEFF_USE_DIG);
}

static void FieldCallback_Teleport(void)
{
    Overworld_ResetStateAfterTeleport();
    StoreChosenSlot();
    FieldEffectStart(FLDEFF_USE_TELEPORT);
}

static void FieldCallback_SweetScent(void)
{
    StoreChosenSlot();
    FieldEffectStart(FLDEFF_SWEET_SCENT);
}

// --- The show-creature task ---

#define tFuncHi data[8]
#define tFuncLo data[9]

static void Task_FieldEffectShowCritter_WaitPlayerAnim(u8 taskId);
static void Task_FieldEffectShowCritter_WaitBanner(u8 taskId);

// Task data holds 16-bit values, so the address is kept in two halves. For example, 0x08129ABC is
// stored as 0x0812 and 0x9ABC. An out-of-range task id is ignored, since there is no slot to write
// to.
void SetShowCritterFunc(u8 taskId, void (*func)(void))
{
    if (taskId >= NUM_TASKS)
        return;
    PcAddr addr = PcAddrOf(reinterpret_cast<const void *>(func));
    gTasks[taskId].tFuncHi = (s16)(addr >> 16);
    gTasks[taskId].tFuncLo = (s16)(u16)addr;
}

// Callers must give the returned task its follow-up through SetShowCritterFunc before the task
// reaches its last step, where it is read.
u8 CreateFieldEffectShowCritter(void)
{
    GetXYCoordsOneStepInFrontOfPlayer(&gPlayerFacingPosition.x, &gPlayerFacingPosition.y);
    return CreateTask(Task_FieldEffectShowCritter_Init, 8);
}

void Task_FieldEffectShowCritter_Init(u8 taskId)
{
    ObjectEvent *avatar = Avatar();
    LockPlayerFieldControls();
    // Stepping stays blocked from here until the last step of the task has run the follow-up.
    gPlayerAvatar.preventStep = TRUE;
    // While an earlier held movement is still running the task returns without changing its
    // function, so this whole step repeats until the avatar is free.
    if (ObjectEventIsMovementOverridden(avatar) && !ObjectEventClearHeldMovementIfFinished(avatar))
        return;
    // Underwater the avatar's summon animation is skipped and the task goes straight to waiting
    // for the banner.
    if (GetCurrentMapType() == MAP_TYPE_UNDERWATER)
    {
        FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
        gTasks[taskId].func = Task_FieldEffectShowCritter_WaitBanner;
        return;
    }
    StartPlayerAvatarSummonCritterForFieldMoveAnim();
    ObjectEventSetHeldMovement(avatar, HELD_MOVEMENT_START_ANIM_IN_DIRECTION);
    gTasks[taskId].func = Task_FieldEffectShowCritter_WaitPlayerAnim;
}

static void Task_FieldEffectShowCritter_WaitPlayerAnim(u8 taskId)
{
    if (!ObjectEventCheckHeldMovementStatus(Avatar()))
        return;
    FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
    gTasks[taskId].func = Task_FieldEffectShowCritter_WaitBanner;
}

static void Task_FieldEffectShowCritter_WaitBanner(u8 taskId)
{
    static const u8 sFacingAnims[] = {0, 0, 1, 2, 3};   // by facing: south 0, north 1, west 2, east 3
    // The effect started was the INIT one, but the wait is on the banner's own id. The task stays
    // here until that id has left the active list.
    if (FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER))
        return;
    ObjectEvent *avatar = Avatar();
    u8 facing = avatar->facingDirection;
    gFieldEffectArguments[1] = facing;
    // Facing is turned into an animation number, so 3 (west) gives 2. The remainder keeps an
    // unexpected facing inside the five entries.
    gFieldEffectArguments[2] = sFacingAnims[facing % ARRAY_COUNT(sFacingAnims)];
    // Puts back the graphics for the avatar's current state after the summon pose. The animation
    // is started afterwards so that it applies to the restored graphics.
    ObjectEventSetGraphicsId(avatar, GetPlayerAvatarGraphicsIdByCurrentState());
    StartSpriteAnim(BoundedSprite(avatar->spriteId), (u8)gFieldEffectArguments[2]);
    FieldEffectActiveListRemove(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
    // Each half goes through u16 before the two are joined. Without that, a low half such as
    // 0x9ABC would be sign-extended to 0xFFFF9ABC and its upper ones would overwrite the high
    // half.
    PcAddr addr = ((u32)(u16)gTasks[taskId].tFuncHi << 16) | (u16)gTasks[taskId].tFuncLo;
    void (*func)(void) = reinterpret_cast<void (*)(void)>(PcCodeAt(addr));
    // The follow-up runs while this task still exists and steps are still blocked, so what it
    // starts is in place before the player is released.
    if (func != nullptr)
        func();
    gPlayerAvatar.preventStep = FALSE;
    DestroyTask(taskId);
}

#undef tFuncHi
#undef tFuncLo

// The pairing used by the field effects: create the task, then store at once what it must call
// when the banner ends.
static void StartShowCritter(void (*func)(void))
{
    SetShowCritterFunc(CreateFieldEffectShowCritter(), func);
}

// --- Cut ---

static void FieldMoveCallback_CutGrass(void);
static void FieldMoveCallback_CutTree(void);
static void SpriteCallback_CutGrass_Init(Sprite *sprite);
static void SpriteCallback_CutGrass_Run(Sprite *sprite);
static void SpriteCallback_CutGrass_Cleanup(Sprite *sprite);

static const OamData sOam_CutGrass = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0,
                                      .x = 0, .matrixNum = 0, .size = 1, .tileNum = 0, .priority = 1,
                                      .paletteNum = 0, .affineParam = 0};
static const AnimCmd sAnim_CutGrass[] = {ANIM_FRAME(0, 30), ANIM_JUMP(0)};
static const AnimSeq sAnims_CutGrass[] = {sAnim_CutGrass};
static const SpriteFrameImage sImages_CutGrass[] = {{sCutGrass_Gfx, sizeof(sCutGrass_Gfx)}};
static const SpriteTemplate sSpriteTemplate_FldEff_CutGrass = {
    SPRITE_TAG_NONE, FLDEFF_PAL_TAG_CUT_GRASS, &sOam_CutGrass, sAnims_CutGrass, sImages_CutGrass,
    gDummySpriteAffineAnimTable, SpriteCallback_CutGrass_Init};

u32 FldEff_UseCutOnGrass(void)
{
    StartShowCritter(FieldMoveCallback_CutGrass);
    IncrementGameStat(GAME_STAT_USED_CUT);
    return 0;
}

u32 FldEff_UseCutOnTree(void)
{
    StartShowCritter(FieldMoveCallback_CutTree);
    IncrementGameStat(GAME_STAT_USED_CUT);
    return 0;
}

// This path was entered from a script, so it ends by letting the script context run again. The
// grass path has no script and releases the player itself.
static void FieldMoveCallback_CutTree(void)
{
    PlaySE(SE_M_CUT);
    FieldEffectActiveListRemove(FLDEFF_USE_CUT_ON_TREE);
    ScriptContext_Enable();
}

static void FieldMoveCallback_CutGrass(void)
{
    // The effect that showed the creature ends here. The cutting itself runs as a separate effect
    // with its own id, which is removed when the sprites finish.
    FieldEffectActiveListRemove(FLDEFF_USE_CUT_ON_GRASS);
    if (sScheduleOpenCobbleden == TRUE)
        CutMoveOpenCobbledenDoor();
    else
        FieldEffectStart(FLDEFF_CUT_GRASS);
}

// The table is read as pairs of old and new metatile. The search stops at the first match, at
// 0xFFFF or at the end of the array, and a metatile that is not listed stays as it is.
static void SetCutGrassMetatileAt(s16 x, s16 y)
{
    u16 metatile = (u16)MapGridGetMetatileIdAt(x, y);
    for (u32 i = 0; i + 1 < CUT_GRASS_MAPPING_SIZE && sCutGrassMetatileMapping[i] != 0xFFFF; i += 2)
    {
        if (sCutGrassMetatileMapping[i] == metatile)
        {
            MapGridSetMetatileIdAt(x, y, sCutGrassMetatileMapping[i + 1]);
            return;
        }
    }
}

// Nulling the pointer after the free tells any later clean-up call that the effect is already
// over. The player and the other objects are released only here or in the no-memory path of
// FldEff_CutGrass.
static void EndCutGrass(void)
{
    Free(sCutGrassSpriteArrayPtr);
    sCutGrassSpriteArrayPtr = nullptr;
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
}

u32 FldEff_CutGrass(void)
{
    PlaySE(SE_M_CUT);
    // The centre is read again because creating the show-creature task moved x and y to the tile
    // in front. Elevation is not read again and still holds the value from the set-up.
    PlayerGetDestCoords(&gPlayerFacingPosition.x, &gPlayerFacingPosition.y);
    for (s16 dy = -1; dy <= 1; dy++)
    {
        for (s16 dx = -1; dx <= 1; dx++)
        {
            s16 x = (s16)(gPlayerFacingPosition.x + dx);
            s16 y = (s16)(gPlayerFacingPosition.y + dy);
            if (MapGridGetElevationAt(x, y) == gPlayerFacingPosition.elevation &&
                MetatileAtCoordsIsGrassTile(x, y) == TRUE)
            {
                SetCutGrassMetatileAt(x, y);
                EnableObjectGroundEffectsByXY(x, y);
            }
        }
    }
    // The loops changed the map grid only, so the view is redrawn once after all nine tiles have
    // been handled.
    DrawWholeMapView();

    sCutGrassSpriteArrayPtr = static_cast<u8 *>(Alloc(CUT_GRASS_SPRITE_COUNT));
    Sprite *player = BoundedSprite(gPlayerAvatar.spriteId);
    u8 made = 0;
    if (sCutGrassSpriteArrayPtr != nullptr)
    {
        for (u8 i = 0; i < CUT_GRASS_SPRITE_COUNT; i++)
        {
            u8 spriteId = CreateSprite(&sSpriteTemplate_FldEff_CutGrass, (s16)(player->oam.x + 16 + 8),
                                       (s16)(player->oam.y + 16 + 20), 0);
            // Failed ids are stored as well, so that each entry is defined. The clean-up skips any
            // id at or above MAX_SPRITES.
            sCutGrassSpriteArrayPtr[i] = spriteId;
            if (spriteId >= MAX_SPRITES)
                continue;
            // Start angles lie 32 apart on a circle of 256 steps, so sprite 2 begins at 64, a
            // quarter turn from sprite 0.
            gSprites[spriteId].data[2] = (s16)(i * 32);
            made++;
        }
    }
    // With no sprite to end the effect, it ends at once.
    if (made == 0)
    {
        if (sCutGrassSpriteArrayPtr != nullptr)
            EndCutGrass();
        else
        {
            ClearPlayerHeldMovementAndUnfreezeObjectEvents();
            UnlockPlayerFieldControls();
        }
        // There is no sprite to hand to FieldEffectStop, so the entry is taken off the active list
        // directly. Otherwise the effect would stay listed as active.
        FieldEffectActiveListRemove(FLDEFF_CUT_GRASS);
    }
    return 0;
}

static void SpriteCallback_CutGrass_Init(Sprite *sprite)
{
    sprite->data[0] = 8;
    sprite->data[1] = 0;
    sprite->data[3] = 0;
    sprite->callback = SpriteCallback_CutGrass_Run;
}

// Moves the sprite along a widening spiral. The angle grows by 8 of 256 each frame, and the radius
// starts at 8 and grows faster every four frames: 9, 10, 11, 12, then 14, 16, 18, 20. The counter
// lets this run 29 times before the clean-up takes over.
static void SpriteCallback_CutGrass_Run(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[2], sprite->data[0]);
    sprite->y2 = Cos(sprite->data[2], sprite->data[0]);
    sprite->data[2] = (sprite->data[2] + 8) & 0xFF;
    sprite->data[0] += (sprite->data[3] >> 2) + 1;
    sprite->data[3]++;
    if (sprite->data[1] != 28)
        sprite->data[1]++;
    else
        sprite->callback = SpriteCallback_CutGrass_Cleanup;
}

// The first sprite to get here ends the effect for all of them. One valid sprite is kept back for
// FieldEffectStop and the rest are destroyed, then the array is freed. A sprite that arrives after
// that finds the null pointer and returns.
static void SpriteCallback_CutGrass_Cleanup(Sprite *sprite)
{
    if (sCutGrassSpriteArrayPtr == nullptr)
        return;
    u8 first = MAX_SPRITES;
    for (u8 i = 0; i < CUT_GRASS_SPRITE_COUNT; i++)
    {
        u8 id = sCutGrassSpriteArrayPtr[i];
        if (id >= MAX_SPRITES)
            continue;
        if (first == MAX_SPRITES)
            first = id;
        else
            DestroySprite(&gSprites[id]);
    }
    if (first < MAX_SPRITES)
        FieldEffectStop(&gSprites[first], FLDEFF_CUT_GRASS);
    else
        FieldEffectStop(sprite, FLDEFF_CUT_GRASS);
    EndCutGrass();
}

// --- Flash, Strength, Rock Smash, Dig, Teleport ---

void FldEff_UseFlash(void)
{
    PlaySE(SE_M_REFLECT);
    FlagSet(FLAG_SYS_FLASH_ACTIVE);
    ScriptContext_SetupScript(EventScript_FldEffFlash);
}

static void ShowCritterCB_UseStrength(void)
{
    FieldEffectActiveListRemove(FLDEFF_USE_STRENGTH);
    ScriptContext_Enable();
}

u32 FldEff_UseStrength(void)
{
    StartShowCritter(ShowCritterCB_UseStrength);
    // The name goes into string variable 1 while the banner is still to come, so it is ready
    // before the follow-up lets the script go on.
    GetCritterNickname(&gPlayerParty[(u8)gFieldEffectArguments[0] % PARTY_SIZE], gStringVar1);
    return 0;
}

static void StartRockSmashFieldEffect(void)
{
    PlaySE(SE_M_ROCK_SMASH);
    FieldEffectActiveListRemove(FLDEFF_USE_ROCK_SMASH);
    ScriptContext_Enable();
}

u32 FldEff_UseRockSmash(void)
{
    GetXYCoordsOneStepInFrontOfPlayer(&gPlayerFacingPosition.x, &gPlayerFacingPosition.y);
    StartShowCritter(StartRockSmashFieldEffect);
    IncrementGameStat(GAME_STAT_USED_ROCK_SMASH);
    return 0;
}

static void StartDigFieldEffect(void)
{
    FieldEffectActiveListRemove(FLDEFF_USE_DIG);
    u8 taskId = CreateTask(Task_UseDigEscapeRopeOnField, 8);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = 0;
}

u32 FldEff_UseDig(void)
{
    StartShowCritter(StartDigFieldEffect);
    // The change to on-foot is requested as soon as the task exists, not after the banner.
    // Teleport does the same.
    SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
    return 0;
}

static void StartTeleportFieldEffect(void)
{
    FieldEffectActiveListRemove(FLDEFF_USE_TELEPORT);
    CreateTeleportFieldEffectTask();
}

u32 FldEff_UseTeleport(void)
{
    StartShowCritter(StartTeleportFieldEffect);
    SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
    return 0;
}

// --- Sweet Scent ---

static void TrySweetScentEncounter(u8 taskId);
static void FailSweetScentEncounter(u8 taskId);

static u32 SweetScentPalettes(void)
{
    // The upper 16 bits of the mask stand for the sprite palettes. If the player uses palette 2,
    // bit 18 is cleared, giving 0xFFFBFFFF, and the red tint reaches everything but the player's
    // palette.
    return ~(1u << (16 + BoundedSprite(gPlayerAvatar.spriteId)->oam.paletteNum));
}

static void StartSweetScentFieldEffect(void)
{
    PlaySE(SE_M_SWEET_SCENT);
    sPlttBufferBak = static_cast<u16 *>(Alloc(PLTT_SIZE));
    // The copy must be taken before the next statement overwrites the unfaded buffer.
    if (sPlttBufferBak != nullptr)
        memcpy(sPlttBufferBak, gPlttBufferUnfaded, PLTT_SIZE);
    // The fade works from the unfaded colours, so they are replaced by what is on screen now. The
    // tint then starts from the visible colours without a jump.
    memcpy(gPlttBufferUnfaded, gPlttBufferFaded, PLTT_SIZE);
    BeginNormalPaletteFade(SweetScentPalettes(), 4, 0, 8, RGB(31, 0, 0));
    u8 taskId = CreateTask(TrySweetScentEncounter, 0);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = 0;
    // The effect leaves the active list already here. The new task carries on alone through the
    // fade, the wait and the encounter roll.
    FieldEffectActiveListRemove(FLDEFF_SWEET_SCENT);
}

u32 FldEff_SweetScent(void)
{
    SetWeatherScreenFadeOut();
    StartShowCritter(StartSweetScentFieldEffect);
    return 0;
}

static void TrySweetScentEncounter(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // Counts 64 further frames after the tint has settled. The encounter is tried on the call
    // after that.
    if (gTasks[taskId].data[0] != 64)
    {
        gTasks[taskId].data[0]++;
        return;
    }
    gTasks[taskId].data[0] = 0;
    // When an encounter starts, the backup is simply released and the palettes are not put back.
    // Only the failing path restores them.
    if (SweetScentWildEncounter() == TRUE)
    {
        Free(sPlttBufferBak);
        sPlttBufferBak = nullptr;
        DestroyTask(taskId);
        return;
    }
    gTasks[taskId].func = FailSweetScentEncounter;
    // Runs the tint backwards, from 8 to 0, with the same mask, so the player's palette stays out
    // of it again.
    BeginNormalPaletteFade(SweetScentPalettes(), 4, 8, 0, RGB(31, 0, 0));
}

static void FailSweetScentEncounter(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // The saved colours return only after the fade has ended, since the fade still works from the
    // temporary ones. With no backup this is skipped and the message script still runs.
    if (sPlttBufferBak != nullptr)
        memcpy(gPlttBufferUnfaded, sPlttBufferBak, PLTT_SIZE);
    WeatherProcessingIdle();
    Free(sPlttBufferBak);
    sPlttBufferBak = nullptr;
    ScriptContext_SetupScript(EventScript_FailSweetScent);
    DestroyTask(taskId);
}

void Unused_StartSweetscentFldeff(void)
{
    gPartyMenu.slotId = 0;
    FieldEffectStart(FLDEFF_SWEET_SCENT);
    StoreChosenSlot();
}

// --- Softboiled ---

static void Task_SoftboiledRestoreHealth(u8 taskId);
static void Task_DisplayHPRestoredMessage(u8 taskId);
static void Task_FinishSoftboiled(u8 taskId);
static void Task_ChooseNewCritterForSoftboiled(u8 taskId);

// The amount comes from the user's maximum HP, never the target's, and serves for both the loss
// and the gain. It depends on slotId still naming the user, which holds until
// Task_FinishSoftboiled changes it.
static u16 SoftboiledAmount(void)
{
    Critter *user = &gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE];
    return (u16)(GetCritterData3(user, CRITTER_FIELD_MAX_HP, nullptr) / 5);
}

void ChooseCritterForSoftboiled(u8 taskId)
{
    // From here slotId keeps the user and slotId2 is the moving choice, which begins on the user
    // itself.
    gPartyMenu.slotId2 = gPartyMenu.slotId;
    gPartyMenu.action = PM_ACTION_SOFTBOILED_TARGET;
    AnimatePartySlot((u8)gPartyMenu.slotId, 1);
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_TARGET);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

void Task_TryUseSoftboiledOnPartyCritter(u8 taskId)
{
    u8 user = (u8)gPartyMenu.slotId;
    u8 target = (u8)gPartyMenu.slotId2;
    // A slot beyond the party ends the target choice without using the move, and the menu goes
    // back to its normal action.
    if (target > PARTY_SIZE)
    {
        gPartyMenu.action = PM_ACTION_CHOOSE;
        DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
        gTasks[taskId].func = Task_HandleChooseCritterInput;
        return;
    }
    Critter *critter = &gPlayerParty[target % PARTY_SIZE];
    u32 hp = GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    // Refused for a fainted target, for the user itself and for a target already at full HP.
    // Nothing has been deducted at this point.
    if (hp == 0 || user == target || GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr) == hp)
    {
        CantUseSoftboiledOnCritter(taskId);
        return;
    }
    PlaySE(SE_USE_ITEM);
    // The user's loss is played first, and its completion callback starts the target's gain. With
    // a maximum of 103, the user is charged 20 and the target is then given the same 20.
    PartyMenuModifyHP(taskId, user, -1, (s16)SoftboiledAmount(), Task_SoftboiledRestoreHealth);
}

static void Task_SoftboiledRestoreHealth(u8 taskId)
{
    PlaySE(SE_USE_ITEM);
    PartyMenuModifyHP(taskId, (u8)gPartyMenu.slotId2, 1, (s16)SoftboiledAmount(), Task_DisplayHPRestoredMessage);
}

static void Task_DisplayHPRestoredMessage(u8 taskId)
{
    GetCritterNickname(&gPlayerParty[(u8)gPartyMenu.slotId2 % PARTY_SIZE], gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_CrtrHPRestoredByVar2);
    DisplayPartyMenuMessage(gStringVar4, FALSE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_FinishSoftboiled;
}

static void Task_FinishSoftboiled(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    gPartyMenu.action = PM_ACTION_CHOOSE;
    // The old slot must be deselected before slotId is overwritten on the next line. Afterwards
    // the cursor rests on the healed creature.
    AnimatePartySlot((u8)gPartyMenu.slotId, 0);
    gPartyMenu.slotId = gPartyMenu.slotId2;
    AnimatePartySlot((u8)gPartyMenu.slotId2, 1);
    ClearStdWindowAndFrameToTransparent(6, FALSE);
    ClearWindowTilemap(6);
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

// The menu action is left unchanged, so after the refusal the player is still choosing a
// Softboiled target.
static void Task_ChooseNewCritterForSoftboiled(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_TARGET);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

void CantUseSoftboiledOnCritter(u8 taskId)
{
    PlaySE(SE_SELECT_SOUND);
    DisplayPartyMenuMessage(gText_CantBeUsedOnCrtr, FALSE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_ChooseNewCritterForSoftboiled;
}

// --- Field poison ---

static void Task_FieldPoisonEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        if (++data[1] > 4)
            data[0]++;
        break;
    case 1:
        if (--data[1] == 0)
            data[0]++;
        break;
    default:
        DestroyTask(taskId);
        return;
    }
    // One size is placed in both halves of the byte, so 3 becomes 0x33 and the blocks are square.
    // The last value written is 0, which leaves no mosaic behind when the task goes.
    AdjustBgMosaic((u8)(data[1] | (data[1] << 4)), BG_MOSAIC_SET);
}

void FldEffPoison_Start(void)
{
    PlaySE(SE_FIELD_POISON);
    CreateTask(Task_FieldPoisonEffect, 80);
}

bool8 FldEffPoison_IsActive(void)
{
    return FuncIsActiveTask(Task_FieldPoisonEffect);
}

// --- Map changes ---

struct FlashStruct
{
    u8 fromType;
    u8 toType;
    bool8 isEnter;
    bool8 isExit;
    void (*func1)(void);
    void (*func2)(u8 mapSection);
};

// Each row has type 4 on exactly one side: as destination it is an entry, as origin an exit. A
// change from 4 to 4, or between two other types, has no row and so no transition. The zero row
// ends the search and must stay last.
static const FlashStruct sTransitionTypes[] = {
    {1, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {2, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {3, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {5, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {6, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {7, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {8, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {9, 4, TRUE, FALSE, FlashTransition_Enter, RunMapPreviewScreen},
    {4, 1, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 2, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 3, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 5, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 6, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 7, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 8, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {4, 9, FALSE, TRUE, FlashTransition_Exit, RunMapPreviewScreen},
    {0, 0, FALSE, FALSE, nullptr, nullptr},
};

static const FlashStruct *FindTransition(u8 fromType, u8 toType)
{
    for (const FlashStruct *t = sTransitionTypes; t->fromType != 0; t++)
        if (t->fromType == fromType && t->toType == toType)
            return t;
    return nullptr;
}

bool8 MapTransitionIsEnter(u8 fromType, u8 toType)
{
    const FlashStruct *t = FindTransition(fromType, toType);
    return t != nullptr ? t->isEnter : FALSE;
}

bool8 MapTransitionIsExit(u8 fromType, u8 toType)
{
    const FlashStruct *t = FindTransition(fromType, toType);
    return t != nullptr ? t->isExit : FALSE;
}

// The main callback below prepares sprites and palettes in buffers, and this one copies them out
// during VBlank.
static void VBC_ChangeMapVBlank(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

static void CB2_ChangeMapMain(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// The preview takes precedence, but only when the map section differs from that of the last warp.
// Otherwise the pair of map types decides. FALSE tells the caller that no task was created and it
// must move on itself.
static bool8 TryDoMapTransition(void)
{
    u8 section = GetCurrentRegionMapSectionId();
    if (section != GetLastUsedWarpMapSectionId() && MapHasPreviewScreen_HandleQLState2(section, 0) == TRUE)
    {
        RunMapPreviewScreen(section);
        return TRUE;
    }
    const FlashStruct *t = FindTransition(GetLastUsedWarpMapType(), GetCurrentMapType());
    if (t == nullptr)
        return FALSE;
    t->func1();
    return TRUE;
}

void CB2_DoChangeMap(void)
{
    // VBlank work and the display are switched off before memory is cleared, so nothing is copied
    // or shown halfway through.
    SetVBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BG2CNT, 0);
    SetGpuReg(REG_OFFSET_BG1CNT, 0);
    SetGpuReg(REG_OFFSET_BG0CNT, 0);
    SetGpuReg(REG_OFFSET_BG2HOFS, 0);
    SetGpuReg(REG_OFFSET_BG2VOFS, 0);
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    SetGpuReg(REG_OFFSET_BG0HOFS, 0);
    SetGpuReg(REG_OFFSET_BG0VOFS, 0);
    DmaFillLarge16(3, 0, gPcVram, PC_VRAM_SIZE, 0x1000);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    // The fill starts one colour in, so the backdrop keeps its present colour while the rest is
    // blanked.
    DmaFill16(3, 0, gPcPltt + 2, PC_PLTT_SIZE - 2);
    ResetPaletteFade();
    // Tasks are reset before the transition is looked up, because the transition itself is a task
    // and would be wiped by a later reset.
    ResetTasks();
    ResetSpriteData();
    EnableInterrupts(INTR_FLAG_VBLANK);
    SetVBlankCallback(VBC_ChangeMapVBlank);
    SetMainCallback2(CB2_ChangeMapMain);
    // With no transition the saved callback takes over at once. Otherwise the transition's task
    // installs it when it finishes.
    if (!TryDoMapTransition())
        SetMainCallback2(gMain.savedCallback);
}

// --- Cave transitions ---

static void Task_FlashTransition_Exit(u8 taskId);
static void Task_FlashTransition_Enter(u8 taskId);

// Both palette arguments go to background palette 14. The second one replaces only its first
// colours: with a count of 8, entries 0 to 7 are overwritten and 8 to 15 keep those of the first.
static void LoadCaveTransition(const u16 *palette14, const u16 *palette0Src, u8 palette0Count)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    LZ77UnCompVram(sCaveTransitionTiles, &gPcVram[0xC000]);
    LZ77UnCompVram(sCaveTransitionTilemap, &gPcVram[0xF800]);
    LoadPalette(palette14, 14 * 16, 32);
    if (palette0Src != nullptr)
        LoadPalette(palette0Src, 14 * 16, (u16)(palette0Count * 2));
}

static void SetCaveTransitionRegs(u16 blendControl)
{
    SetGpuReg(REG_OFFSET_BLDCNT, blendControl);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    // Must agree with the addresses used for loading: character block 3 starts at 3 * 0x4000 =
    // 0xC000, and screen block 31 at 31 * 0x800 = 0xF800.
    SetGpuReg(REG_OFFSET_BG0CNT, 0x1F0C);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1140);
}

void FlashTransition_Exit(void)
{
    CreateTask(Task_FlashTransition_Exit, 0);
}

static void Task_FlashTransition_Exit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LoadCaveTransition(sCaveTransitionPalette_White, &sCaveTransitionPalette[8], 8);
        SetCaveTransitionRegs(0x3E41);
        data[0]++;
        break;
    case 1:
        // The low byte is the weight of the cave layer and rises from 0 to 16 over 17 frames,
        // while the layer behind keeps its full weight of 16.
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(0x1000 + data[1]));
        if (++data[1] > 16)
        {
            data[2] = 0;
            data[0]++;
        }
        break;
    case 2:
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x1010);
        if (data[2] < 8)
        {
            // Each pass starts one colour later and loads one fewer, so the colours slide down
            // through the first eight entries. The first pass loads colours 8 to 15 and the last
            // only colour 15, by which time all eight entries hold it.
            LoadPalette(&sCaveTransitionPalette[8 + data[2]], 14 * 16, (u16)((8 - data[2]) * 2));
            data[2]++;
        }
        else
        {
            LoadPalette(&sCaveTransitionPalette_White[0], 0, 2);
            // Reused as a countdown: the finished picture is held for eight more frames before
            // control is handed over.
            data[2] = 8;
            data[0]++;
        }
        break;
    default:
        if (data[2] != 0)
            data[2]--;
        else
        {
            SetMainCallback2(gMain.savedCallback);
            DestroyTask(taskId);
        }
        break;
    }
}

void FlashTransition_Enter(void)
{
    CreateTask(Task_FlashTransition_Enter, 0);
}

static void Task_FlashTransition_Enter(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LoadCaveTransition(sCaveTransitionPalette_White, nullptr, 0);
        LoadPalette(sCaveTransitionPalette_Black, 0, 32);
        SetCaveTransitionRegs(0);
        data[2] = 0;
        data[0]++;
        break;
    case 1:
        if (data[2] < 16)
        {
            // The loaded run grows from the end of the palette: colour 15 alone, then 13 to 15,
            // and after eight passes 1 to 15. Colour 0 is never part of it.
            LoadPalette(&sCaveTransitionPalette[15 - data[2]], 14 * 16, (u16)((data[2] + 1) * 2));
            data[2] += 2;
        }
        else
        {
            // Blending was off until now. The weights are set to full before it is enabled,
            // because SetCaveTransitionRegs left them at 0.
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x1010);
            SetGpuReg(REG_OFFSET_BLDCNT, 0x3E41);
            data[1] = 0;
            data[0]++;
        }
        break;
    default:
        // Lowers only the cave layer's weight, from 0x1010 down to 0x1001 over 16 frames, so the
        // layer fades away towards the backdrop.
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(0x1010 - data[1]));
        if (++data[1] >= 16)
        {
            LoadPalette(&sCaveTransitionPalette_Black[0], 0, 2);
            SetMainCallback2(gMain.savedCallback);
            DestroyTask(taskId);
        }
        break;
    }
}

// --- The map preview ---

static void Task_MapPreviewScreen_0(u8 taskId);

void RunMapPreviewScreen(u8 mapSection)
{
    u8 taskId = CreateTask(Task_MapPreviewScreen_0, 0);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[3] = mapSection;
}

static void Task_MapPreviewScreen_0(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        // The current VBlank callback is kept in the task's own data, so it can be put back once
        // the graphics are in place.
        SetWordTaskArg(taskId, 5, PcAddrOf(reinterpret_cast<const void *>(gMain.vblankCallback)));
        SetVBlankCallback(nullptr);
        MapPreview_InitBgs();
        MapPreview_LoadGfx((u8)data[3]);
        // Everything is made black before VBlank work resumes, so the fade-in can start from
        // black.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        data[0]++;
        break;
    case 1:
        // The task stays in this step while the call returns a nonzero value and goes on when it
        // returns zero.
        if (MapPreview_IsGfxLoadFinished())
            break;
        data[4] = MapPreview_CreateMapNameWindow((u8)data[3]);
        if (data[4] != WINDOW_NONE)
            CopyWindowToVram((u8)data[4], COPYWIN_FULL);
        data[0]++;
        break;
    case 2:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
        // Restored only after the background copies are done and the fade has been set up.
        SetVBlankCallback(reinterpret_cast<IntrCallback>(PcCodeAt(GetWordTaskArg(taskId, 5))));
        data[0]++;
        break;
    case 3:
        if (gPaletteFade.active)
            break;
        data[2] = (s16)MapPreview_GetDuration((u8)data[3]);
        data[0]++;
        break;
    case 4:
        data[1]++;
        // The held state is tested, not a new press, so holding B from earlier ends the wait on
        // the first pass.
        if (data[1] > data[2] || (gMain.heldKeys & B_BUTTON))
        {
            BeginNormalPaletteFade(PALETTES_ALL, -2, 0, 16, RGB_WHITE);
            data[0]++;
        }
        break;
    default:
        if (gPaletteFade.active)
            break;
        {
            // The window id lives in the data that the next line clears, so it is taken out first.
            u8 windowId = (u8)data[4];
            // The enter transition reuses this task and reads the same data. Without the clearing
            // it would find step 5 in data[0] and skip its loading and palette steps.
            memset(data, 0, sizeof(gTasks[taskId].data));
            MapPreview_Unload(windowId);
        }
        gTasks[taskId].func = Task_FlashTransition_Enter;
        break;
    }
}

u16 DoWateringBerryTreeAnim(void)
{
    return 0;
}
