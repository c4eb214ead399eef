// The battle scene's sprite and sound helpers: the choice between the normal
// and the weak cry, and the presentation record's allocation.
#include "battle_scene/battle_gfx_sfx_util.h"

#include "battle_scene/battle_interface.h"

#define STATUS1_ANY_CONDITION 0xFFF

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

static void *AllocSpriteDataBlock(u32 size, const char *name)
{
    void *block = AllocZeroed(size);
    if (block == nullptr)
        PcFatal("battle: the game heap cannot give %s (%u bytes)", name, (unsigned)size);
    return block;
}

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
    gBattleSpritesDataPtr = data;
}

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

// --- Placeholder: the battle's sprite set-up ---

bool8 BattleInitAllSprites(u8 *state1, u8 *battler)
{
    (void)state1;
    (void)battler;
    return TRUE;
}

// --- Placeholders: the low-HP beep and the sprites' invisibility ---

#include "overworld/overworld.h"

void HandleLowHpMusicChange(Critter *critter, u8 battlerId)
{
    (void)critter;
    (void)battlerId;
    FieldPlaceholderCalled("HandleLowHpMusicChange");
}

void BattleStopLowHpSound(void)
{
    FieldPlaceholderCalled("BattleStopLowHpSound");
}

void CopyBattleSpriteInvisibility(u8 battler)
{
    (void)battler;
    FieldPlaceholderCalled("CopyBattleSpriteInvisibility");
}
