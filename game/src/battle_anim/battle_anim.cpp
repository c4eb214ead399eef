// The battle animations' services to the battle: battler positions and
// sides, sprite presence, coordinates, the animation launchers and their
// state, the send-out, shiny and healthbox effects, and the sprite motion
// helpers. The animation interpreter is not built yet: a launched script
// runs for a number of calls the tests choose (none in the game).
#include "battle_anim/battle_anim.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/task.h"

// --- Positions and sides ---

u8 GetBattlerPosition(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? gBattlerPositions[battler] : B_POSITION_NONE;
}

u8 GetBattlerSide(u8 battler)
{
    return GetBattlerPosition(battler) & BIT_SIDE;
}

u8 GetBattlerAtPosition(u8 position)
{
    u8 count = gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
    for (u8 battler = 0; battler < count; battler++)
        if (gBattlerPositions[battler] == position)
            return battler;
    return gBattlersCount;
}

bool8 IsDoubleBattle(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
}

bool8 IsBattlerSpritePresent(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPositions[battler] == B_POSITION_NONE)
        return FALSE;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    u16 slot = gBattlerPartyIndexes[battler];
    return slot < PARTY_SIZE && GetCritterData3(&party[slot], CRITTER_FIELD_HP, nullptr) != 0;
}

bool8 IsBattlerSpriteVisible(u8 battler)
{
    return IsBattlerSpritePresent(battler) && !gSprites[gBattlerSpriteIds[battler] % MAX_SPRITES].invisible;
}

// --- Screen coordinates ---

PC_ASSET_DATA(BattlerCoords, sBattlerCoords, 2 * MAX_BATTLERS_COUNT);

static const BattlerCoords &CoordsOf(u8 battler)
{
    u8 position = GetBattlerPosition(battler) % MAX_BATTLERS_COUNT;
    return sBattlerCoords[(IsDoubleBattle() ? MAX_BATTLERS_COUNT : 0) + position];
}

u8 GetBattlerSpriteCoord(u8 battler, u8 coordType)
{
    return coordType == BATTLER_COORD_Y ? CoordsOf(battler).y : CoordsOf(battler).x;
}

// The picture offsets of the final y are not built yet: the resting y is
// the table's.
u8 GetBattlerSpriteDefault_Y(u8 battler)
{
    return CoordsOf(battler).y;
}

u8 GetSubstituteSpriteDefault_Y(u8 battler)
{
    return (u8)(CoordsOf(battler).y + (GetBattlerSide(battler) == B_SIDE_OPPONENT ? 16 : 17));
}

u8 GetGhostSpriteDefault_Y(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_OPPONENT ? CoordsOf(battler).y : GetBattlerSpriteDefault_Y(battler);
}

u8 GetBattlerSpriteSubpriority(u8 battler)
{
    static const u8 sSubpriorities[MAX_BATTLERS_COUNT] = {30, 40, 20, 50};
    u8 position = GetBattlerPosition(battler);
    return position < MAX_BATTLERS_COUNT ? sSubpriorities[position] : 50;
}

u8 GetBattlerSpriteBGPriorityRank(u8 battler)
{
    u8 position = GetBattlerPosition(battler);
    return (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT) ? 2 : 1;
}

// --- Animation scripts ---

PC_ASSET_DATA(PcAddr, gBattleAnims_General, BATTLE_ANIM_SCRIPTS_CAPACITY);
PC_ASSET_DATA(PcAddr, gBattleAnims_Special, BATTLE_ANIM_SCRIPTS_CAPACITY);
PC_ASSET_DATA(PcAddr, gBattleAnims_StatusConditions, BATTLE_ANIM_SCRIPTS_CAPACITY);

bool8 gAnimScriptActive;
void (*gAnimScriptCallback)(void);
u8 gBattleAnimAttacker;
u8 gBattleAnimTarget;
u8 gAnimMoveTurn;
u16 gAnimMovePower;
s32 gAnimMoveDmg;
u8 gAnimFriendship;
u16 gWeatherMoveAnim;
DisableStruct *gAnimDisableStructPtr;
u16 gBattleAnimScriptFramesForTest;

static u16 sAnimCallsLeft;

static void RunAnimScriptPlaceholder(void)
{
    if (sAnimCallsLeft == 0)
    {
        gAnimScriptActive = FALSE;
        return;
    }
    sAnimCallsLeft--;
}

void ClearBattleAnimationVars(void)
{
    gAnimScriptActive = FALSE;
    gAnimScriptCallback = nullptr;
    gBattleAnimAttacker = gBattleAnimTarget = 0;
    gAnimMoveTurn = 0;
    gAnimMovePower = 0;
    gAnimMoveDmg = 0;
    gAnimFriendship = 0;
    gWeatherMoveAnim = 0;
    gAnimDisableStructPtr = nullptr;
    sAnimCallsLeft = 0;
}

void LaunchBattleAnimation(const PcAddr *animsTable, u16 tableId, bool8 isMoveAnim)
{
    (void)animsTable;
    (void)tableId;
    (void)isMoveAnim;
    sAnimCallsLeft = gBattleAnimScriptFramesForTest;
    gAnimScriptActive = TRUE;
    gAnimScriptCallback = RunAnimScriptPlaceholder;
}

void DoMoveAnim(u16 move)
{
    gBattleAnimAttacker = gBattlerAttacker;
    gBattleAnimTarget = gBattlerTarget;
    LaunchBattleAnimation(nullptr, move, TRUE);
}

#define tBattler data[0]

static void Task_ClearStatusAnimWhenDone(u8 taskId)
{
    if (gAnimScriptCallback != nullptr)
        gAnimScriptCallback();
    if (gAnimScriptActive)
        return;
    u8 battler = (u8)gTasks[taskId].tBattler % MAX_BATTLERS_COUNT;
    if (gBattleSpritesDataPtr != nullptr)
        gBattleSpritesDataPtr->healthBoxesData[battler].statusAnimActive = FALSE;
    DestroyTask(taskId);
}

#define STATUS_ANIMS_COUNT 9
#define STATUS_ANIM_TASK_PRIORITY 10

void LaunchStatusAnimation(u8 battler, u8 statusAnimId)
{
    gBattleAnimAttacker = battler;
    gBattleAnimTarget = battler;
    LaunchBattleAnimation(gBattleAnims_StatusConditions, statusAnimId % STATUS_ANIMS_COUNT, FALSE);
    u8 taskId = CreateTask(Task_ClearStatusAnimWhenDone, STATUS_ANIM_TASK_PRIORITY);
    gTasks[taskId].tBattler = battler;
}

#undef tBattler

// --- Send-out, shiny sparkle and healthboxes ---

void TryShinyAnimation(u8 battler, Critter *critter)
{
    (void)critter;
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    gBattleSpritesDataPtr->healthBoxesData[battler].triedShinyCritterAnim = TRUE;
    gBattleSpritesDataPtr->healthBoxesData[battler].finishedShinyCritterAnim = TRUE;
}

u8 DoCritterBallSendOutAnimation(s16 pan, u8 kindOfThrow)
{
    (void)pan;
    (void)kindOfThrow;
    if (gBattleSpritesDataPtr != nullptr)
        gBattleSpritesDataPtr->healthBoxesData[gActiveBattler % MAX_BATTLERS_COUNT].ballAnimActive = FALSE;
    return MAX_SPRITES;
}

void StartHealthboxSlideIn(u8 battler)
{
    gSprites[gHealthboxSpriteIds[battler % MAX_BATTLERS_COUNT] % MAX_SPRITES].callback = SpriteCallbackDummy;
}

void DoHitAnimHealthboxEffect(u8 battler)
{
    (void)battler;
}

// A private copy of a shared healthbox palette; its palette number.
static u8 CopyHealthboxPalette(u16 sharedTag, u16 privateTag)
{
    u8 shared = IndexOfSpritePaletteTag(sharedTag);
    u8 own = AllocSpritePalette(privateTag);
    if (shared != 0xFF && own != 0xFF)
    {
        u32 from = OBJ_PLTT_OFFSET + shared * 16, to = OBJ_PLTT_OFFSET + own * 16;
        memcpy(&gPlttBufferUnfaded[to], &gPlttBufferUnfaded[from], 32);
        memcpy(&gPlttBufferFaded[to], &gPlttBufferFaded[from], 32);
    }
    return own;
}

void DoLoadHealthboxPalsForLevelUp(u8 *paletteId1, u8 *paletteId2, u8 battler)
{
    *paletteId1 = CopyHealthboxPalette(TAG_HEALTHBOX_PAL, TAG_HEALTHBOX_LEVELUP_PAL);
    *paletteId2 = CopyHealthboxPalette(TAG_HEALTHBAR_PAL, TAG_HEALTHBAR_LEVELUP_PAL);
    if (*paletteId1 != 0xFF)
        gSprites[gHealthboxSpriteIds[battler % MAX_BATTLERS_COUNT] % MAX_SPRITES].oam.paletteNum = *paletteId1 & 0xF;
}

void DoFreeHealthboxPalsForLevelUp(u8 battler)
{
    FreeSpritePaletteByTag(TAG_HEALTHBOX_LEVELUP_PAL);
    FreeSpritePaletteByTag(TAG_HEALTHBAR_LEVELUP_PAL);
    u8 shared = IndexOfSpritePaletteTag(TAG_HEALTHBOX_PAL);
    if (shared != 0xFF)
        gSprites[gHealthboxSpriteIds[battler % MAX_BATTLERS_COUNT] % MAX_SPRITES].oam.paletteNum = shared & 0xF;
}

void MoveBattlerSpriteToBG(u8 battler, bool8 toBG_2)
{
    (void)toBG_2;
    gSprites[gBattlerSpriteIds[battler % MAX_BATTLERS_COUNT] % MAX_SPRITES].invisible = TRUE;
}

void ResetBattleAnimBg(bool8 toBG2)
{
    (void)toBG2;
}

// --- Sprite motion ---

void SetSpritePrimaryCoordsFromSecondaryCoords(Sprite *sprite)
{
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
}

void StoreSpriteCallbackInData6(Sprite *sprite, SpriteCallback callback)
{
    PcSetWords32(&sprite->data[6], PcAddrOf(reinterpret_cast<const void *>(callback)));
}

static void RunStoredSpriteCallback(Sprite *sprite)
{
    SpriteCallback next = reinterpret_cast<SpriteCallback>(PcCodeAt(PcGetWords32(&sprite->data[6])));
    sprite->callback = next != nullptr ? next : SpriteCallbackDummy;
}

// data[0] frames, data[2] and data[4] the target, data[1] and data[3] the
// distance, data[5] frames done.
#define sDuration data[0]
#define sDistanceX data[1]
#define sTargetX data[2]
#define sDistanceY data[3]
#define sTargetY data[4]
#define sFramesDone data[5]

static void TranslateAnimLinear(Sprite *sprite)
{
    if (sprite->sFramesDone >= sprite->sDuration)
    {
        sprite->x = sprite->sTargetX;
        sprite->y = sprite->sTargetY;
        sprite->x2 = 0;
        sprite->y2 = 0;
        RunStoredSpriteCallback(sprite);
        return;
    }
    sprite->sFramesDone++;
    sprite->x2 = (s16)((s32)sprite->sDistanceX * sprite->sFramesDone / sprite->sDuration);
    sprite->y2 = (s16)((s32)sprite->sDistanceY * sprite->sFramesDone / sprite->sDuration);
}

void StartAnimLinearTranslation(Sprite *sprite)
{
    if (sprite->sDuration < 0)
        sprite->sDuration = 0;
    sprite->sDistanceX = (s16)(sprite->sTargetX - sprite->x);
    sprite->sDistanceY = (s16)(sprite->sTargetY - sprite->y);
    sprite->sFramesDone = 0;
    sprite->x2 = 0;
    sprite->y2 = 0;
    sprite->callback = TranslateAnimLinear;
    TranslateAnimLinear(sprite);
}

void PlayerThrowBall_StartAnimLinearTranslation(Sprite *sprite)
{
    StartAnimLinearTranslation(sprite);
}
