// The development cartridge's items: the item records the world stocks and
// the battle uses (the balls with the safari's, two potions, a move machine
// and a repel), the TM case, a berry and the berry pouch, their
// descriptions, the potions' and the berry's effect strings, and the icons
// the bag, the shop and the PCs show for them.
#include <cstring>
#include <utility>

#include "constants/characters.h"
#include "constants/items.h"
#include "battle_content.h"
#include "critter/item_effects.h"
#include "frontend_art.h"
#include "item/item.h"
#include "item/item_use.h"
#include "item/item_menu_icons.h"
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
// The ball the safari battle throws.
constexpr u16 kItemSafariBall = 5;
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
    // Thrown from the safari battle's own menu, which counts the balls; the
    // record gives the battle's text its name.
    {kItemSafariBall, "SAFARI BALL", 0, POCKET_CRITTER_BALLS, ITEM_TYPE_UNUSED, kBattleUseNone, 0, 0,
     "The meadow's ball,\nthrown on a safari."},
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

// The messages the item uses print: {PLAYER} the player, {STR_VAR_1} a
// creature or a count, {STR_VAR_2} the item.
static void InstallItemUseTexts()
{
    const std::pair<u8 *, const char *> texts[] = {
        {gText_ElderForbidsUseOfItemHere, "{PLAYER}! This is no\ntime to use that!"},
        {gText_CantDismountBike, "You can't get off\nyour bike here."},
        {gText_RepelEffectsLingered, "The last spray is\nstill working."},
        {gText_BoxFull, "The boxes are full."},
        {gText_PlayerUsedVar2, "{PLAYER} used the\n{STR_VAR_2}."},
        {gText_CoinCase, "Your coins:\n{STR_VAR_1}"},
        {gText_PowderQty, "Your powder:\n{STR_VAR_1}"},
        {gText_PlayedCritterFluteCatchy, "A bright tune played.\nNothing stirred."},
        {gText_PlayedCritterFlute, "{PLAYER} played the\n{STR_VAR_2}."},
        {gText_CritterFluteAwakenedCritter, "The tune woke the\ncreatures up."},
        {gText_UsedVar2WildLured, "{PLAYER} used the\n{STR_VAR_2}. Wild ones draw near."},
        {gText_UsedVar2WildRepelled, "{PLAYER} used the\n{STR_VAR_2}. Wild ones keep off."},
    };
    for (const auto &[object, text] : texts)
    {
        memset(object, EOS, ITEM_USE_MESSAGE_CAPACITY);
        PutItemText(object, ITEM_USE_MESSAGE_CAPACITY, text, "item use message");
    }
}

// --- Icons ---

// The icons' colours: 1 the outline, then white, red, blue, purple, green,
// yellow, orange, brown, grey, sky, dark green, pink, dark grey, cream.
const char *const kIconColours = "000000 282828 F8F8F8 E04040 4070E0 9050C8 50B050 F0D040 F09030 986030 A0A0A8 "
                                 "90C8F0 307030 F088B0 606068 F8F0B0";
constexpr u8 kInk = 1, kWhite = 2, kRed = 3, kBlue = 4, kPurple = 5, kGreen = 6, kYellow = 7, kOrange = 8,
             kBrown = 9, kGrey = 10, kSky = 11, kDarkGreen = 12, kPink = 13, kDarkGrey = 14, kCream = 15;

// A filled disc with an outline.
static void Disc(DevcartCanvas *c, int cx, int cy, int r, u8 fill)
{
    for (int y = -r; y <= r; y++)
        for (int x = -r; x <= r; x++)
        {
            const int d = x * x + y * y;
            if (d <= r * r)
                c->set(cx + x, cy + y, d > (r - 1) * (r - 1) ? kInk : fill);
        }
}

// A filled box with an outline.
static void Box(DevcartCanvas *c, int x, int y, int w, int h, u8 fill)
{
    c->fill(x, y, w, h, kInk);
    c->fill(x + 1, y + 1, w - 2, h - 2, fill);
}

static DevcartCanvas BallIcon(u8 top)
{
    DevcartCanvas c(24, 24);
    Disc(&c, 12, 12, 9, kWhite);
    for (int y = 4; y < 12; y++)
        for (int x = 4; x < 21; x++)
            if (c.at(x, y) == kWhite)
                c.set(x, y, top);
    c.fill(4, 12, 17, 1, kInk);
    Disc(&c, 12, 12, 2, kWhite);
    return c;
}

static DevcartCanvas BottleIcon(u8 body, bool big)
{
    DevcartCanvas c(24, 24);
    const int w = big ? 14 : 10, h = big ? 14 : 11;
    Box(&c, 12 - w / 2, 22 - h, w, h, body);
    Box(&c, 9, 22 - h - 5, 6, 6, kSky);
    Box(&c, 8, 22 - h - 8, 8, 4, kGrey);
    c.fill(12 - w / 2 + 2, 22 - h + 2, 2, h - 5, kWhite);   // a gleam
    return c;
}

static DevcartCanvas SprayIcon()
{
    DevcartCanvas c(24, 24);
    Box(&c, 7, 8, 10, 14, kGreen);
    c.fill(8, 13, 8, 3, kCream);
    Box(&c, 9, 4, 6, 5, kGrey);
    Box(&c, 14, 4, 6, 3, kDarkGrey);
    c.set(21, 4, kSky);
    c.set(22, 3, kSky);
    c.set(22, 6, kSky);
    return c;
}

static DevcartCanvas DiscIcon()
{
    DevcartCanvas c(24, 24);
    Disc(&c, 12, 12, 10, kGrey);
    Disc(&c, 12, 12, 7, kOrange);
    Disc(&c, 12, 12, 3, kWhite);
    c.set(12, 12, kInk);
    return c;
}

static DevcartCanvas CaseIcon()
{
    DevcartCanvas c(24, 24);
    Box(&c, 2, 7, 20, 15, kDarkGrey);
    Box(&c, 8, 3, 8, 5, kGrey);
    c.fill(9, 5, 6, 2, 0);
    c.fill(3, 13, 18, 2, kYellow);
    return c;
}

static DevcartCanvas BerryIcon()
{
    DevcartCanvas c(24, 24);
    Disc(&c, 12, 14, 8, kPink);
    c.fill(8, 10, 2, 2, kWhite);
    Box(&c, 11, 2, 3, 6, kDarkGreen);
    Box(&c, 13, 3, 7, 4, kGreen);
    return c;
}

static DevcartCanvas PouchIcon()
{
    DevcartCanvas c(24, 24);
    Disc(&c, 12, 15, 8, kBrown);
    Box(&c, 8, 4, 8, 5, kBrown);
    c.fill(7, 8, 10, 2, kYellow);
    Disc(&c, 12, 16, 3, kPink);
    return c;
}

// The return arrow of a list's closing row: a hook pointing left.
static DevcartCanvas ReturnIcon()
{
    DevcartCanvas c(24, 24);
    Box(&c, 14, 4, 6, 14, kBlue);
    Box(&c, 8, 13, 12, 5, kBlue);
    for (int i = 0; i < 7; i++)
        c.fill(8 - i, 15 - i, 1, 2 * i + 1, i == 6 ? kInk : kBlue);
    c.fill(15, 5, 4, 12, kSky);
    return c;
}

static void InstallItemIcons()
{
    struct Icon
    {
        u16 item;
        DevcartCanvas picture;
    };
    const Icon icons[] = {
        {1, BallIcon(kPurple)},
        {ITEM_LESSON_BALL_A, BallIcon(kBlue)},
        {ITEM_LESSON_BALL_B, BallIcon(kRed)},
        {kItemSafariBall, BallIcon(kGreen)},
        {ITEM_LESSON_ITEM_A, BottleIcon(kPurple, false)},
        {ITEM_LESSON_ITEM_B, BottleIcon(kOrange, true)},
        {kItemRepel, SprayIcon()},
        {ITEM_TM01, DiscIcon()},
        {ITEM_TM_CASE, CaseIcon()},
        {ITEM_FIRST_BERRY, BerryIcon()},
        {ITEM_BERRY_POUCH, PouchIcon()},
        {ITEM_ICON_RETURN, ReturnIcon()},
    };
    devcart_battle::Filler pics(gItemIconPics, sizeof(gItemIconPics), "gItemIconPics");
    const std::vector<u8> palette = devcart_battle::PaletteBytes(kIconColours);
    const PcAddr colours = pics.Put(devcart_battle::Lz(palette.data(), (u32)palette.size()));
    for (const Icon &icon : icons)
    {
        std::vector<u8> tiles = DevcartTiles(icon.picture);
        const std::vector<u8> stream = devcart_battle::Lz(tiles.data(), (u32)tiles.size());
        if (stream.size() > ITEM_ICON_GFX_CAPACITY)
            PcFatal("development cartridge: item %u's icon compresses to %zu bytes", icon.item, stream.size());
        sItemIconTable[icon.item] = ItemIconEntry{pics.Put(stream), colours};
    }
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
    InstallItemUseTexts();
    InstallItemIcons();
}

}   // namespace devcart_world
