// The item-use scene on a party creature, the level-up statistics window and
// the level-up light streaks.
#include "party/item_use_scene.h"

static bool8 sCancelDisabled;

// --- Entry points ---

void StartUseItemAnim_Normal(u8 slotId, u16 itemId, MainCallback callback)
{
    (void)slotId;
    (void)itemId;
    sCancelDisabled = FALSE;
    SetMainCallback2(callback);
}

void StartUseItemAnim_ForgetMoveAndLearnTMorHM(u8 slotId, u16 itemId, u16 moveId, MainCallback callback)
{
    (void)slotId;
    (void)itemId;
    (void)moveId;
    sCancelDisabled = FALSE;
    SetMainCallback2(callback);
}

void StartUseItemAnim_CantEvolve(u8 slotId, u16 itemId, MainCallback callback)
{
    (void)slotId;
    (void)itemId;
    sCancelDisabled = FALSE;
    SetMainCallback2(callback);
}

bool8 CRSA_IsCancelDisabled(void)
{
    return sCancelDisabled;
}

// --- Accessors of the running scene ---

Critter *CRSA_GetCritter(void)
{
    return nullptr;
}

CritterSpecialAnimScene *CRSA_GetSceneWork(void)
{
    return nullptr;
}

u16 CRSA_GetItemId(void)
{
    return 0;
}

u8 *CRSA_GetNameOfMoveForgotten(void)
{
    return nullptr;
}

u8 *CRSA_GetNameOfMoveToTeach(void)
{
    return nullptr;
}

u8 *CRSA_GetCritterNickname(void)
{
    return nullptr;
}

u16 CRSA_GetAnimType(void)
{
    return CRSA_ITEM_ANIM_TYPE_DEFAULT;
}

u16 CRSA_GetCritterSpecies(void)
{
    return 0;
}

u32 CRSA_GetCritterPersonality(void)
{
    return 0;
}

// --- Level-up window and streaks ---

void GetCritterLevelUpWindowStats(Critter *critter, u16 *stats)
{
    stats[0] = critter->maxHP;
    stats[1] = critter->attack;
    stats[2] = critter->defense;
    stats[3] = critter->speed;
    stats[4] = critter->spAttack;
    stats[5] = critter->spDefense;
}

void DrawLevelUpWindowPg1(u16 windowId, const u16 *before, const u16 *after, u8 bgColor, u8 fgColor, u8 shadowColor)
{
    (void)windowId;
    (void)before;
    (void)after;
    (void)bgColor;
    (void)fgColor;
    (void)shadowColor;
}

void DrawLevelUpWindowPg2(u16 windowId, const u16 *stats, u8 bgColor, u8 fgColor, u8 shadowColor)
{
    (void)windowId;
    (void)stats;
    (void)bgColor;
    (void)fgColor;
    (void)shadowColor;
}

void CreateLevelUpVerticalSpritesTask(u16 x, u16 y, u16 tileTag, u16 paletteTag, u16 priority, u16 subpriority)
{
    (void)x;
    (void)y;
    (void)tileTag;
    (void)paletteTag;
    (void)priority;
    (void)subpriority;
}

bool8 LevelUpVerticalSpritesTaskIsRunning(void)
{
    return FALSE;
}
