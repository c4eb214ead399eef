// The battle scene's sprite and sound helpers: the presentation record and
// its clear and copy routines, the substitute bits, the status, general and
// special animation launchers with their tasks, the sound wait, the low-HP
// beep, the choice between the normal and the weak cry, and two sprite
// callbacks of the controllers.
#include "battle_scene/battle_gfx_sfx_util.h"

#include <string.h>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_interface.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"

// Works around one record, gBattleSpritesDataPtr, that holds state per battler plus one shared
// animation block. The table and special launchers check that a script exists, create a task,
// start the script and raise a flag for the battler; the task then runs the script callback until
// the script ends and lowers the flag, so a waiting controller only has to watch it. The low-HP
// beep is one sound shared by a side, and the lowHpSong flags of both partners decide when it
// starts and stops. AllocateBattleSpritesData has to run before the flags mean anything: without a
// record the routines that use it skip that work.
#define STATUS1_ANY_CONDITION 0xFFF

// Compares levels as numbers, so the HP_BAR constants have to stay in rising order. With no
// status, 53 of 100 HP scales to 25 of 48, which is green and gives TRUE; 52 of 100 scales to 24,
// which is yellow and gives FALSE.
bool32 ShouldPlayNormalCritterCry(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) & STATUS1_ANY_CONDITION)
        return FALSE;
    s16 hp = (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    s16 maxHP = (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    return GetHPBarLevel(hp, maxHP) > HP_BAR_YELLOW;
}

// --- The battle scene's presentation record ---

#include "constants/battle.h"
#include "pc_fatal.h"
#include "system/heap.h"

BattleSpriteData *gBattleSpritesDataPtr;

// The callers use the result unchecked, so PcFatal must not return here. The block comes zeroed,
// which leaves the flags and timers in it off from the start.
static void *AllocSpriteDataBlock(u32 size, const char *name)
{
    void *block = AllocZeroed(size);
    if (block == nullptr)
        PcFatal("battle: the game heap cannot give %s (%u bytes)", name, (unsigned)size);
    return block;
}

// Overwrites the global without looking at its old value, so an earlier record has to be released
// with FreeBattleSpritesData first.
void AllocateBattleSpritesData(void)
{
    BattleSpriteData *data =
        (BattleSpriteData *)AllocSpriteDataBlock(sizeof(BattleSpriteData), "gBattleSpritesDataPtr");
    data->battlerData = (BattleSpriteInfo *)AllocSpriteDataBlock(sizeof(BattleSpriteInfo) * MAX_BATTLERS_COUNT,
                                                                 "gBattleSpritesDataPtr->battlerData");
    data->healthBoxesData = (BattleHealthboxInfo *)AllocSpriteDataBlock(
        sizeof(BattleHealthboxInfo) * MAX_BATTLERS_COUNT, "gBattleSpritesDataPtr->healthBoxesData");
    data->animationData = (BattleAnimationInfo *)AllocSpriteDataBlock(sizeof(BattleAnimationInfo),
                                                                      "gBattleSpritesDataPtr->animationData");
    data->battleBars = (BattleBarInfo *)AllocSpriteDataBlock(sizeof(BattleBarInfo) * MAX_BATTLERS_COUNT,
                                                             "gBattleSpritesDataPtr->battleBars");
    // Published last, so a null check elsewhere never lets through a record whose inner blocks are
    // not set yet.
    gBattleSpritesDataPtr = data;
}

// The inner blocks go first because their pointers live in the record itself. The global ends up
// null, so a second call does nothing.
void FreeBattleSpritesData(void)
{
    BattleSpriteData *data = gBattleSpritesDataPtr;
    if (data == nullptr)
        return;
    Free(data->battleBars);
    data->battleBars = nullptr;
    Free(data->animationData);
    data->animationData = nullptr;
    Free(data->healthBoxesData);
    data->healthBoxesData = nullptr;
    Free(data->battlerData);
    data->battlerData = nullptr;
    Free(data);
    gBattleSpritesDataPtr = nullptr;
}

// Zeroes the contents but keeps the blocks allocated. Running-animation flags and sound timers are
// lost with them, while battlerData and battleBars stay as they are.
void ClearSpritesHealthboxAnimData(void)
{
    if (gBattleSpritesDataPtr == nullptr)
        return;
    memset(gBattleSpritesDataPtr->healthBoxesData, 0, sizeof(BattleHealthboxInfo) * MAX_BATTLERS_COUNT);
    memset(gBattleSpritesDataPtr->animationData, 0, sizeof(BattleAnimationInfo));
}

// Also drops the substitute bits, transform species and lowHpSong flags. The battleBars block is
// still left alone.
void ClearSpritesBattlerHealthboxAnimData(void)
{
    if (gBattleSpritesDataPtr == nullptr)
        return;
    ClearSpritesHealthboxAnimData();
    memset(gBattleSpritesDataPtr->battlerData, 0, sizeof(BattleSpriteInfo) * MAX_BATTLERS_COUNT);
}

// The sprite id is checked as well as the battler, since it is used as an index into gSprites.
void CopyBattleSpriteInvisibility(u8 battler)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return;
    gBattleSpritesDataPtr->battlerData[battler].invisible = gSprites[gBattlerSpriteIds[battler]].invisible;
}

void CopyAllBattleSpritesInvisibilities(void)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
        CopyBattleSpriteInvisibility(battler);
}

void TrySetBehindSubstituteSpriteBit(u8 battler, u16 move)
{
    if (move == MOVE_SUBSTITUTE && gBattleSpritesDataPtr != nullptr && battler < MAX_BATTLERS_COUNT)
        gBattleSpritesDataPtr->battlerData[battler].behindSubstitute = TRUE;
}

void ClearBehindSubstituteBit(u8 battler)
{
    if (gBattleSpritesDataPtr != nullptr && battler < MAX_BATTLERS_COUNT)
        gBattleSpritesDataPtr->battlerData[battler].behindSubstitute = FALSE;
}

// The form lives in gBattleCritterForms, outside the record, yet it is reset only when the record
// exists. Pass TRUE to keep the substitute bit.
void ClearTemporarySpeciesSpriteData(u8 battler, bool8 dontClearSubstitute)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    gBattleSpritesDataPtr->battlerData[battler].transformSpecies = 0;
    gBattleCritterForms[battler] = 0;
    if (!dontClearSubstitute)
        ClearBehindSubstituteBit(battler);
}

// --- Animation launchers ---

#define tBattler data[1]
#define ANIM_TASK_PRIORITY 10
#define STATUS_ANIM_NONE 0xFF
// Equal to STATUS_ANIMS_COUNT on purpose of the bound check: the launcher accepts ids 0 to 8, so 9
// is turned away.
#define STATUS_ANIM_WRAPPED 9
#define STATUS_ANIMS_COUNT 9
#define B_ANIM_SKYFORM_CHANGE 0
#define B_ANIM_SUBSTITUTE_FADE 2
// Marks an argument that carries a form in its low seven bits: 0x83 means set form 3.
#define SKYFORM_SET_FORM 0x80

// The bound is tested before the table is read. A zero entry counts as having no script.
static bool8 HasAnimScript(const PcAddr *table, u32 count, u8 tableId)
{
    return tableId < count && table[tableId] != 0;
}

// Answers an index into gBattleAnims_StatusConditions, or STATUS_ANIM_NONE. The order of the tests
// is the priority: a battler both infatuated and confused gets 3, not 1. Toxic poison and sleep
// are matched by mask, so other bits set beside them do not matter, while freeze, burn, paralysis
// and plain poison need the exact value.
static u8 ChooseStatusAnimation(bool8 isStatus2, u32 status)
{
    if (!isStatus2)
    {
        if (status == STATUS1_FREEZE)
            return 6;
        if (status == STATUS1_POISON || (status & STATUS1_TOXIC_POISON))
            return 0;
        if (status == STATUS1_BURN)
            return 2;
        if (status & STATUS1_SLEEP)
            return 4;
        if (status == STATUS1_PARALYSIS)
            return 5;
        return STATUS_ANIM_NONE;
    }
    if (status & STATUS2_INFATUATION)
        return 3;
    if (status & STATUS2_CONFUSION)
        return 1;
    if (status & STATUS2_CURSED)
        return 7;
    if (status & STATUS2_NIGHTMARE)
        return 8;
    if (status & STATUS2_WRAPPED)
        return STATUS_ANIM_WRAPPED;
    return STATUS_ANIM_NONE;
}

// Takes its battler from gActiveBattler, which the caller has to set. After a launch
// statusAnimActive is still set on return; when nothing can be shown it is cleared again so that
// nobody waits for it.
void InitAndLaunchChosenStatusAnimation(bool8 isStatus2, u32 status)
{
    u8 battler = gActiveBattler;
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[battler];
    box->statusAnimActive = TRUE;
    u8 anim = ChooseStatusAnimation(isStatus2, status);
    // The wrapped animation has no script of its own: nothing is shown.
    if (anim >= STATUS_ANIMS_COUNT || !HasAnimScript(gBattleAnims_StatusConditions, ANIM_STATUS_COUNT, anim))
    {
        box->statusAnimActive = FALSE;
        return;
    }
    LaunchStatusAnimation(battler, anim);
}

// The ids are indexes into gBattleAnims_General. The launcher drops the others while the battler
// is behind a substitute.
bool8 ShouldAnimBeDoneRegardlessOfSubsitute(u8 animId)
{
    switch (animId)
    {
    case 2:
    case 10:
    case 11:
    case 12:
    case 13:
    case 17:
        return TRUE;
    default:
        return FALSE;
    }
}

// TRUE means there is nothing to wait for, whether the request was dropped or finished on the
// spot. FALSE means a script is running and animFromTableActive stays set until its task ends.
bool8 TryHandleLaunchBattleTableAnimation(u8 activeBattler, u8 atkBattler, u8 defBattler, u8 tableId, u16 argument)
{
    if (gBattleSpritesDataPtr == nullptr || activeBattler >= MAX_BATTLERS_COUNT)
        return TRUE;
    if (tableId == B_ANIM_SKYFORM_CHANGE && (argument & SKYFORM_SET_FORM))
    {
        gBattleCritterForms[activeBattler] = (u8)(argument & 0x7F);
        return TRUE;
    }
    BattleSpriteInfo *info = &gBattleSpritesDataPtr->battlerData[activeBattler];
    if (info->behindSubstitute && !ShouldAnimBeDoneRegardlessOfSubsitute(tableId))
        return TRUE;
    u8 spriteId = gBattlerSpriteIds[activeBattler];
    // A fade on an invisible sprite would not be seen, so the end state is applied directly:
    // graphics, form frame and default height are set, and the substitute bit is cleared.
    if (info->behindSubstitute && tableId == B_ANIM_SUBSTITUTE_FADE && spriteId < MAX_SPRITES &&
        gSprites[spriteId].invisible)
    {
        BattleLoadSubstituteOrCritterSpriteGfx(activeBattler, TRUE);
        StartSpriteAnim(&gSprites[spriteId], gBattleCritterForms[activeBattler]);
        gSprites[spriteId].y = GetBattlerSpriteDefault_Y(activeBattler);
        info->behindSubstitute = FALSE;
        return TRUE;
    }
    if (!HasAnimScript(gBattleAnims_General, ANIM_GENERAL_COUNT, tableId))
        return TRUE;
    // The task steps the animation: without a free slot nothing is launched.
    u8 taskId = CreateTask(Task_ClearBitWhenBattleTableAnimDone, ANIM_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return TRUE;
    // Attacker, target and argument are put in place before the launch, so the script finds them
    // from its first command.
    gBattleAnimAttacker = atkBattler;
    gBattleAnimTarget = defBattler;
    gBattleSpritesDataPtr->animationData->animArg = argument;
    LaunchBattleAnimation(gBattleAnims_General, tableId, FALSE);
    gTasks[taskId].tBattler = activeBattler;
    gBattleSpritesDataPtr->healthBoxesData[activeBattler].animFromTableActive = TRUE;
    return FALSE;
}

// Follows the same steps as the table launcher but reports nothing back. A request that is turned
// away leaves specialAnimActive untouched, so a caller can only judge by that flag.
void InitAndLaunchSpecialAnimation(u8 activeBattler, u8 atkBattler, u8 defBattler, u8 tableId)
{
    if (gBattleSpritesDataPtr == nullptr || activeBattler >= MAX_BATTLERS_COUNT)
        return;
    if (!HasAnimScript(gBattleAnims_Special, ANIM_SPECIAL_COUNT, tableId))
        return;
    u8 taskId = CreateTask(Task_ClearBitWhenSpecialAnimDone, ANIM_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return;
    gBattleAnimAttacker = atkBattler;
    gBattleAnimTarget = defBattler;
    LaunchBattleAnimation(gBattleAnims_Special, tableId, FALSE);
    gTasks[taskId].tBattler = activeBattler;
    gBattleSpritesDataPtr->healthBoxesData[activeBattler].specialAnimActive = TRUE;
}

// Steps the animation; once it has ended, the battler's flag is cleared.
static bool8 StepAnimUntilDone(u8 taskId, u8 *battler)
{
    if (gAnimScriptCallback != nullptr)
        gAnimScriptCallback();
    // Tested after the callback has run, so an animation that ends during this step is noticed in
    // the same call.
    if (gAnimScriptActive)
        return FALSE;
    *battler = (u8)gTasks[taskId].tBattler % MAX_BATTLERS_COUNT;
    // The battler is read out before this, since a destroyed task's slot may be given to another
    // task.
    DestroyTask(taskId);
    // The record may have been freed while the script ran; FALSE then keeps the callers from
    // writing a flag through a null pointer.
    return gBattleSpritesDataPtr != nullptr;
}

void Task_ClearBitWhenBattleTableAnimDone(u8 taskId)
{
    u8 battler;
    if (StepAnimUntilDone(taskId, &battler))
        gBattleSpritesDataPtr->healthBoxesData[battler].animFromTableActive = FALSE;
}

void Task_ClearBitWhenSpecialAnimDone(u8 taskId)
{
    u8 battler;
    if (StepAnimUntilDone(taskId, &battler))
        gBattleSpritesDataPtr->healthBoxesData[battler].specialAnimActive = FALSE;
}

#undef tBattler

bool8 IsMoveWithoutAnimation(u16 moveId, u8 animationTurn)
{
    (void)moveId;
    (void)animationTurn;
    return FALSE;
}

void BattleGfxSfxDummy3(u8 gender)
{
    (void)gender;
}

// --- Sound ---

#define SE_WAIT_FRAMES_MAX 29

// Meant to be polled, as the timer counts calls. While a sound plays, calls 1 to 29 answer TRUE;
// call 30 stops both effect players and answers FALSE, so a long sound cannot hold up the battle.
// The timer belongs to one battler, but the players being stopped are shared.
bool8 IsBattleSEPlaying(u8 battler)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return FALSE;
    BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[battler];
    if (IsSEPlaying())
    {
        box->soundTimer++;
        if (box->soundTimer <= SE_WAIT_FRAMES_MAX)
            return TRUE;
        sq4MPlayStop(&gMPlayInfo_SE1);
        sq4MPlayStop(&gMPlayInfo_SE2);
    }
    box->soundTimer = 0;
    return FALSE;
}

void HandleLowHpMusicChange(Critter *critter, u8 battlerId)
{
    if (gBattleSpritesDataPtr == nullptr || battlerId >= MAX_BATTLERS_COUNT)
        return;
    s16 hp = (s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    s16 maxHP = (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    BattleSpriteInfo *self = &gBattleSpritesDataPtr->battlerData[battlerId];
    // Flipping the flank bit gives the other battler on the same side.
    BattleSpriteInfo *partner = &gBattleSpritesDataPtr->battlerData[battlerId ^ BIT_FLANK];
    if (GetHPBarLevel(hp, maxHP) == HP_BAR_RED)
    {
        // The beep is started only on the change into red, and only if the partner has not started
        // it already. Repeated calls at red HP do not restart it.
        if (!self->lowHpSong)
        {
            if (!partner->lowHpSong)
                PlaySE(SE_LOW_HEALTH);
            self->lowHpSong = TRUE;
        }
        return;
    }
    // Reached for every level but red, including empty, so a creature at 0 HP gives up its claim
    // on the beep.
    self->lowHpSong = FALSE;
    // In a double battle the partner's flag keeps the sound going: if both are in red and one is
    // healed, the beep lasts until the other recovers too.
    if (!IsDoubleBattle() || !partner->lowHpSong)
        sq4SongNumStop(SE_LOW_HEALTH);
}

// Clearing the flags along with the sound matters: a flag left set would keep
// HandleLowHpMusicChange from starting the beep again.
void BattleStopLowHpSound(void)
{
    u8 battler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    if (gBattleSpritesDataPtr != nullptr && battler < MAX_BATTLERS_COUNT)
    {
        gBattleSpritesDataPtr->battlerData[battler].lowHpSong = FALSE;
        if (IsDoubleBattle())
            gBattleSpritesDataPtr->battlerData[battler ^ BIT_FLANK].lowHpSong = FALSE;
    }
    sq4SongNumStop(SE_LOW_HEALTH);
}

// The low-HP beep of the player's creature at a position, when it has HP.
static void LowHpMusicAtPosition(u8 position)
{
    u8 battler = GetBattlerAtPosition(position);
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    u8 slot = GetPartyIdFromBattlePartyId((u8)gBattlerPartyIndexes[battler]);
    if (slot >= PARTY_SIZE)
        return;
    // A creature with no HP is skipped, so this path neither starts nor stops the beep for it.
    if (GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HP, nullptr) != 0)
        HandleLowHpMusicChange(&gPlayerParty[slot], battler);
}

void HandleBattleLowHpMusicChange(void)
{
    if (!gMain.inBattle)
        return;
    LowHpMusicAtPosition(B_POSITION_PLAYER_LEFT);
    if (IsDoubleBattle())
        LowHpMusicAtPosition(B_POSITION_PLAYER_RIGHT);
}

// --- Sprite callbacks the controllers install ---

#define INTRO_SLIDE_PAUSED 0x1

// Ends only when the offset hits exactly 0, so the starting x2 must be a multiple of data[0] with
// the opposite sign. From 240 with a step of -2 it arrives after 120 moves; from 241 it would step
// past 0.
void SpriteCB_TrainerSlideIn(Sprite *sprite)
{
    if (gIntroSlideFlags & INTRO_SLIDE_PAUSED)
        return;
    sprite->x2 += sprite->data[0];
    if (sprite->x2 == 0)
        sprite->callback = SpriteCallbackDummy;
}

// Watches another sprite, whose id is in data[1]. It waits until that sprite is visible and its
// affine animation has ended, then unpauses its frame animation, and once that has ended too hands
// the sprite to the idle callback.
void SpriteCB_WaitForBattlerBallReleaseAnim(Sprite *sprite)
{
    // The cast turns a negative id into a large one, so the single bound check rejects it as well.
    u16 spriteId = (u16)sprite->data[1];
    if (spriteId >= MAX_SPRITES)
    {
        sprite->callback = SpriteCallbackDummy;
        return;
    }
    Sprite *battlerSprite = &gSprites[spriteId];
    if (!battlerSprite->affineAnimEnded || battlerSprite->invisible)
        return;
    if (battlerSprite->animPaused)
    {
        battlerSprite->animPaused = FALSE;
        return;
    }
    if (battlerSprite->animEnded)
    {
        battlerSprite->callback = SetIdleSpriteCallback;
        StartSpriteAffineAnim(battlerSprite, 0);
        sprite->callback = SpriteCallbackDummy;
    }
}
