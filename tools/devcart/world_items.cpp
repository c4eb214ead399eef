// The development cartridge's items: the item records the world stocks and
// the battle uses (the balls, two potions, a move machine and a repel),
// the TM case, a berry and the berry pouch, their descriptions and the
// potions' and the berry's effect strings.
#include <cstring>

#include "constants/characters.h"
#include "constants/items.h"
#include "critter/item_effects.h"
#include "item/item.h"
#include "party/party_menu.h"
#include "pc_addr.h"
#include "pc_fatal.h"
#include "script/script_asm.h"
#include "world_content.h"

namespace devcart_world {

// How a record's battle use leaves the bag: 2 spends the item on a party
// creature or the foe, as a ball or a potion does; 0 is no battle use.
constexpr u8 kBattleUseNone = 0;
constexpr u8 kBattleUseSpent = 2;
// The move the first machine teaches.
constexpr u16 kMoveHeadlong = 19;

// --- The table ---

struct ItemRow
{
    u16 id;
    const char *name;
    u16 price;
    u8 pocket;
    u8 type;
    u8 battleUsage;
    u8 healHp;        // a potion's restored HP; 0 for no effect string
    u8 holdEffectParam;   // a repel's steps
    const char *description;
};

// The field and battle use callbacks come from the game's own tables by item
// id; the records give what the bag, the shop and the battle read.
const ItemRow kItems[] = {
    {1, "SURE BALL", 0, POCKET_CRITTER_BALLS, ITEM_TYPE_UNUSED, kBattleUseSpent, 0, 0,
     "A ball that never\nmisses its catch."},
    {ITEM_LESSON_BALL_A, "SNARE BALL", 600, POCKET_CRITTER_BALLS, ITEM_TYPE_UNUSED, kBattleUseSpent, 0, 0,
     "A sturdy ball that\ncatches more often."},
    {ITEM_LESSON_BALL_B, "BALL", 200, POCKET_CRITTER_BALLS, ITEM_TYPE_UNUSED, kBattleUseSpent, 0, 0,
     "A plain ball for\ncatching creatures."},
    {ITEM_LESSON_ITEM_A, "TONIC", 300, POCKET_ITEMS, ITEM_TYPE_PARTY_MENU, kBattleUseSpent, 20, 0,
     "A soothing drink.\nRestores 20 HP."},
    {ITEM_LESSON_ITEM_B, "BIG TONIC", 700, POCKET_ITEMS, ITEM_TYPE_PARTY_MENU, kBattleUseSpent, 50, 0,
     "A strong drink.\nRestores 50 HP."},
    {kItemRepel, "SHOO SPRAY", 350, POCKET_ITEMS, ITEM_TYPE_FIELD, kBattleUseNone, 0, 100,
     "Keeps weak wild\ncreatures away 100 steps."},
    {ITEM_TM01, "TM01", 3000, POCKET_TM_CASE, ITEM_TYPE_PARTY_MENU, kBattleUseNone, 0, 0,
     "Teaches a creature\nthe move it holds."},
    {ITEM_TM_CASE, "TM CASE", 0, POCKET_KEY_ITEMS, ITEM_TYPE_FIELD, kBattleUseNone, 0, 0,
     "A case that holds\nmove machines."},
    {ITEM_FIRST_BERRY, "PIP BERRY", 20, POCKET_BERRY_POUCH, ITEM_TYPE_PARTY_MENU, kBattleUseSpent, 10, 0,
     "A small sweet berry.\nRestores 10 HP."},
    {ITEM_BERRY_POUCH, "BERRY POUCH", 0, POCKET_KEY_ITEMS, ITEM_TYPE_FIELD, kBattleUseNone, 0, 0,
     "A pouch that keeps\nberries fresh."},
};

// --- Texts ---

// A text in game codes at `at`, within `room` bytes; returns its length
// with the end code.
static u32 PutItemText(u8 *at, u32 room, const char *text, const char *what)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, at, room, what);
    AsmText(&a, text);
    ScriptAsmFinish(&a);
    return a.pos;
}

// --- The installer ---

void InstallItems()
{
    // Items the world never uses keep an empty record with an empty name.
    memset(gItems, 0, sizeof(gItems));
    for (Item &item : gItems)
        memset(item.name, EOS, sizeof(item.name));
    memset(gItemDescriptions, EOS, sizeof(gItemDescriptions));
    memset(gItemEffectTable, 0, sizeof(gItemEffectTable));
    memset(gItemEffectStrings, 0, sizeof(gItemEffectStrings));
    u32 descriptionsUsed = 0;
    u32 effectsUsed = 0;
    for (const ItemRow &row : kItems)
    {
        Item &item = gItems[row.id];
        PutItemText(item.name, sizeof(item.name), row.name, "item name");
        item.itemId = row.id;
        item.price = row.price;
        item.pocket = row.pocket;
        item.type = row.type;
        item.battleUsage = row.battleUsage;
        item.holdEffectParam = row.holdEffectParam;
        // A key item stays in the bag and can be registered on Select.
        item.importance = row.pocket == POCKET_KEY_ITEMS;
        item.registrability = row.pocket == POCKET_KEY_ITEMS;
        if (descriptionsUsed >= sizeof(gItemDescriptions))
            PcFatal("development cartridge: the item descriptions overflow their data");
        item.description = PcAddrOf(&gItemDescriptions[descriptionsUsed]);
        descriptionsUsed += PutItemText(&gItemDescriptions[descriptionsUsed],
                                        sizeof(gItemDescriptions) - descriptionsUsed, row.description,
                                        "item description");
        if (row.healHp == 0)
            continue;
        // A potion's effect string: the six flag bytes with the heal bit,
        // then the HP it restores.
        const u8 effect[ITEM_EFFECT_FLAG_BYTES + 1] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, row.healHp};
        if (effectsUsed + sizeof(effect) > sizeof(gItemEffectStrings))
            PcFatal("development cartridge: the item effects overflow their data");
        memcpy(&gItemEffectStrings[effectsUsed], effect, sizeof(effect));
        gItemEffectTable[row.id - ITEM_EFFECT_FIRST_ITEM] = PcAddrOf(&gItemEffectStrings[effectsUsed]);
        effectsUsed += sizeof(effect);
    }
    sTMHMMoves[ITEM_TM01 - ITEM_TM01] = kMoveHeadlong;
}

}   // namespace devcart_world
