// The item-effect engine: one walk over an item's effect string that either
// applies it to a party creature or, as a dry run, only answers whether it
// would do anything; the offset of an effect's parameter; status cures; the
// battle messages of the stat boosters.
#pragma once
#include "critter/critter.h"
#include "pc_addr.h"
#include "pc_asset.h"

#define ITEM_EFFECT_FIRST_ITEM 13
#define ITEM_EFFECT_LAST_ITEM 175
#define ITEM_EFFECT_TABLE_COUNT (ITEM_EFFECT_LAST_ITEM - ITEM_EFFECT_FIRST_ITEM + 1)   // 163
#define ITEM_EFFECT_STRINGS_CAPACITY 4096                                              // chosen: bytes of every item's effect string
#define ITEM_EFFECT_FLAG_BYTES 6
#define ITEM_EFFECT_EV_FIELDS 8
#define STATS_TO_RAISE_COUNT 5

// Byte 0.
#define ITEM0_INFATUATION 0x80
#define ITEM0_HIGH_CRIT 0x30
#define ITEM0_X_ATTACK 0x0F
// Byte 1.
#define ITEM1_X_DEFEND 0xF0
#define ITEM1_X_SPEED 0x0F
// Byte 2.
#define ITEM2_X_ACCURACY 0xF0
#define ITEM2_X_SPATK 0x0F
// Byte 3.
#define ITEM3_MIST 0x80
#define ITEM3_LEVEL_UP 0x40
#define ITEM3_SLEEP 0x20
#define ITEM3_POISON 0x10
#define ITEM3_BURN 0x08
#define ITEM3_FREEZE 0x04
#define ITEM3_PARALYSIS 0x02
#define ITEM3_CONFUSION 0x01
// Byte 4.
#define ITEM4_EV_HP 0x01
#define ITEM4_EV_ATK 0x02
#define ITEM4_HEAL_HP 0x04
#define ITEM4_HEAL_PP 0x08
#define ITEM4_HEAL_PP_ONE 0x10
#define ITEM4_PP_UP 0x20
#define ITEM4_REVIVE 0x40
#define ITEM4_EVO_STONE 0x80
// Byte 5: the effort bits reach entries 2-5 of sGetCritterDataEVConstants.
#define ITEM5_EV_THIRD 0x01
#define ITEM5_EV_FOURTH 0x02
#define ITEM5_EV_FIFTH 0x04
#define ITEM5_EV_SIXTH 0x08
#define ITEM5_PP_MAX 0x10
#define ITEM5_FRIENDSHIP_LOW 0x20
#define ITEM5_FRIENDSHIP_MID 0x40
#define ITEM5_FRIENDSHIP_HIGH 0x80

// Special heal amounts.
#define ITEM6_HEAL_HP_FULL 0xFF
#define ITEM6_HEAL_HP_HALF 0xFE
#define ITEM6_HEAL_HP_LVL_UP 0xFD

// Per item 13-175, the address of its effect string (0: none).
PC_ASSET_EXTERN(PcAddr, gItemEffectTable, ITEM_EFFECT_TABLE_COUNT);
// The effect strings themselves, which the addresses above name.
PC_ASSET_EXTERN(u8, gItemEffectStrings, ITEM_EFFECT_STRINGS_CAPACITY);
// The effort-value field ids of the effort bits: 0-1 byte 4, 2-5 byte 5.
PC_ASSET_EXTERN(u8, sGetCritterDataEVConstants, ITEM_EFFECT_EV_FIELDS);
// The battle stat ids whose names the stat-rose messages use.
PC_ASSET_EXTERN(u8, sStatsToRaise, STATS_TO_RAISE_COUNT);

// Applies the item's effects; TRUE when nothing happened.
bool8 CritterUseItemEffects(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot, bool8 usedByAI);
bool8 ExecuteTableBasedItemEffect(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot);
// The dry run: TRUE when the item would do nothing; changes nothing.
bool8 CritterItemUseNoEffect(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot);
// The offset in the item's string of the parameter of that effect bit;
// 0 when there is none.
u8 GetItemEffectParamOffset(u16 itemId, u8 effectByte, u8 effectBit);
// Clears the status bits of the mask: FALSE when any was set, else TRUE.
bool8 HealStatusConditions(Critter *critter, u32 partyIndex, u32 healMask, u8 battler);
bool8 PartyCritterHasStatus(Critter *critter, u32 partyIndex, u32 mask, u8 battler);
void BufferStatRoseMessage(s32 statIndex);
void Battle_PrintStatBoosterEffectMessage(u16 item);
