// The development cartridge's scripts and texts: the people's, the signs'
// and the PC's scripts, the trainer battles' event scripts (one on one and
// two on two), the meadow warden's safari and its end, the shop's stock,
// the white-out's texts and scripts, the new game's map flags and the map
// names, assembled with the game's script assembler.
#include <cstring>
#include <map>
#include <string>

#include "battle/battle_setup.h"
#include "battle/safari_zone.h"
#include "constants/flags.h"
#include "constants/characters.h"
#include "constants/items.h"
#include "frontend/new_game.h"
#include "frontend/start_menu.h"
#include "item/shop.h"
#include "overworld/field_input.h"
#include "overworld/field_screen_effect.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_fatal.h"
#include "script/script_asm.h"
#include "script/script_critter_util.h"
#include "world_content.h"

namespace devcart_world {

// Specials the scripts call, by their numbers in the game's table.
constexpr u16 kSpecialHealPlayerParty = 0;
constexpr u16 kSpecialShowTrainerIntroSpeech = 52;
constexpr u16 kSpecialShowTrainerCantBattleSpeech = 53;
constexpr u16 kSpecialHasTrainerBeenFought = 54;
constexpr u16 kSpecialEndTrainerApproach = 55;
constexpr u16 kSpecialPlayTrainerEncounterMusic = 56;
constexpr u16 kSpecialStoragePc = 60;
constexpr u16 kSpecialHasEnoughForDouble = 61;
constexpr u16 kSpecialEnterSafariMode = 205;
constexpr u16 kSpecialExitSafariMode = 206;
constexpr u16 kSpecialPlayerPc = 250;
constexpr u16 kSpecialCreatePcMenu = 262;
constexpr u16 kVarResult = 0x800D;
constexpr u8 kConditionEqual = 1;
constexpr u8 kConditionNotEqual = 5;

// --- Text ---

void AsmText(ScriptAsm *a, const char *text)
{
    for (const char *p = text; *p != '\0'; p++)
    {
        static const std::pair<const char *, u8> kPlaceholders[] = {
            {"{PLAYER}", PLACEHOLDER_ID_PLAYER},
            {"{STR_VAR_1}", PLACEHOLDER_ID_STRING_VAR_1},
            {"{STR_VAR_2}", PLACEHOLDER_ID_STRING_VAR_2},
            {"{STR_VAR_3}", PLACEHOLDER_ID_STRING_VAR_3},
        };
        bool placeholder = false;
        for (const auto &ph : kPlaceholders)
            if (strncmp(p, ph.first, strlen(ph.first)) == 0)
            {
                ScriptAsmByte(a, PLACEHOLDER_BEGIN);
                ScriptAsmByte(a, ph.second);
                p += strlen(ph.first) - 1;
                placeholder = true;
                break;
            }
        if (placeholder)
            continue;
        switch (*p)
        {
        case '\n':
            ScriptAsmByte(a, CHAR_NEWLINE);
            break;
        case '\f':
            ScriptAsmByte(a, CHAR_PROMPT_CLEAR);
            break;
        case '\v':
            ScriptAsmByte(a, CHAR_PROMPT_SCROLL);
            break;
        case '\'':
            ScriptAsmByte(a, CHAR_SGL_QUOTE_RIGHT);
            break;
        case ':':
            ScriptAsmByte(a, CHAR_COLON);
            break;
        default:
            ScriptAsmByte(a, ScriptAsmGameChar(*p));
            break;
        }
    }
    ScriptAsmByte(a, EOS);
}

// A text written straight into a text object of the game.
static void PutText(u8 *object, u32 size, const char *text, const char *name)
{
    ScriptAsm a;
    memset(object, 0, size);
    ScriptAsmBegin(&a, object, size, name);
    AsmText(&a, text);
    ScriptAsmFinish(&a);
}

// --- The shop's menu ---

static void InstallShopTexts()
{
    struct Entry
    {
        u8 *object;
        const char *text;
    };
    const Entry texts[] = {
        {gText_ShopBuy, "BUY"},
        {gText_ShopSell, "SELL"},
        {gText_ShopQuit, "LEAVE"},
        {gText_AnythingElseICanHelp, "Anything else today?"},
        {gText_QuitShopping, "Thanks for stopping by!"},
        {gText_SevenHyphens, "-------"},
        {gText_YouDontHaveMoney, "Sorry, you can't afford that."},
        {gText_Var1CertainlyHowMany, "{STR_VAR_1}? How many?"},
        {gText_InBagVar1, "IN BAG: {STR_VAR_1}"},
        {gText_Var1AndYouWantedVar2, "{STR_VAR_1}, {STR_VAR_2} of them.\nThat's {STR_VAR_3}. All right?"},
        {gText_NoMoreRoomForThis, "Your bag has no room for that."},
        {gText_HereYouGoThankYou, "Here you go. Thank you!"},
    };
    for (const Entry &e : texts)
        PutText(e.object, SHOP_TEXT_CAPACITY, e.text, "shop text");
    // The buy, sell and leave list at the top left of the field.
    sShopMenuWindowTemplate[0] = WindowTemplate{0, 1, 1, 9, 6, 15, 0x008};
}

// --- The map script data ---

static std::map<std::string, PcAddr> sLabels;
static u32 sUsed;

// One part of the map script data: assembled after the parts before it,
// its labels kept for the events that name them.
class Part
{
public:
    explicit Part(const char *name)
    {
        if (sUsed >= MAP_SCRIPT_DATA_CAPACITY)
            PcFatal("development cartridge: the map scripts overflow their data");
        ScriptAsmBegin(&a, &gMapScriptData[sUsed], MAP_SCRIPT_DATA_CAPACITY - sUsed, name);
    }
    ~Part()
    {
        ScriptAsmFinish(&a);
        for (u32 i = 0; i < a.labelCount; i++)
            if (!sLabels.emplace(a.labels[i].name, ScriptAsmLabelAddr(&a, a.labels[i].name)).second)
                PcFatal("development cartridge: script label %s given twice", a.labels[i].name);
        sUsed += a.pos;
        sUsed += sUsed % 2;   // lists of halfwords start on even bytes
    }
    ScriptAsm *operator->() { return &a; }
    operator ScriptAsm *() { return &a; }
    ScriptAsm a;
};

u32 ScriptAddr(const char *label)
{
    auto it = sLabels.find(label);
    if (it == sLabels.end())
        PcFatal("development cartridge: no script %s", label);
    return it->second;
}

// A person or a sign says one text and lets the player go.
static void Say(ScriptAsm *a, const char *label, bool person, const char *text)
{
    std::string textLabel = std::string(label) + "_text";
    ScriptAsmLabel(a, label);
    if (person)
    {
        SA_lock(a);
        SA_faceplayer(a);
    }
    else
        SA_lockall(a);
    SA_message(a, ScrLabel(textLabel.c_str()));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    if (person)
        SA_release(a);
    else
        SA_releaseall(a);
    SA_end(a);
    ScriptAsmLabel(a, textLabel.c_str());
    AsmText(a, text);
}

static void AssembleTownAndRoute()
{
    Part a("town and route");
    Say(a, "town_sign", false, "LINDENVALE\nWhere the trail begins.");
    Say(a, "route_sign", false, "LINDEN TRAIL\nNorth: the wild meadow.\fMind the tall grass!");
    // The trainer: battles once, then talks.
    ScriptAsmLabel(a, "route_trainer");
    SA_trainerbattle(a, TRAINER_BATTLE_SINGLE, kTrainerId, kTrainerLocalId, ScrLabel("route_trainer_intro"),
                     ScrLabel("route_trainer_defeat"));
    SA_message(a, ScrLabel("route_trainer_after"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_releaseall(a);
    SA_end(a);
    ScriptAsmLabel(a, "route_trainer_intro");
    AsmText(a, "Hey, you! New on the trail?\nLet's see what your team can do!");
    ScriptAsmLabel(a, "route_trainer_defeat");
    AsmText(a, "Whoa, you're good!");
    ScriptAsmLabel(a, "route_trainer_after");
    AsmText(a, "The meadow grass is full of\ncreatures. Keep training!");
    // The pair: two on two, once.
    ScriptAsmLabel(a, "route_pair");
    SA_trainerbattle(a, TRAINER_BATTLE_DOUBLE, kPairId, kPairLocalId, ScrLabel("route_pair_intro"),
                     ScrLabel("route_pair_defeat"), ScrLabel("route_pair_not_enough"));
    SA_message(a, ScrLabel("route_pair_after"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_releaseall(a);
    SA_end(a);
    ScriptAsmLabel(a, "route_pair_intro");
    AsmText(a, "We always battle together!\nTwo of yours against two of ours!");
    ScriptAsmLabel(a, "route_pair_defeat");
    AsmText(a, "Both of us, beaten at once!");
    ScriptAsmLabel(a, "route_pair_not_enough");
    AsmText(a, "Come back with two creatures\nand we'll battle you!");
    ScriptAsmLabel(a, "route_pair_after");
    AsmText(a, "Next time we'll be in step.");
    // The warden: the west grass as a safari, balls and steps counted.
    ScriptAsmLabel(a, "route_warden");
    SA_lock(a);
    SA_faceplayer(a);
    SA_checkflag(a, FLAG_SYS_SAFARI_MODE);
    SA_goto_if(a, kConditionEqual, ScrLabel("route_warden_again"));
    SA_message(a, ScrLabel("route_warden_offer"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_special(a, kSpecialEnterSafariMode);
    SA_message(a, ScrLabel("route_warden_balls"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "route_warden_again");
    SA_message(a, ScrLabel("route_warden_enjoy"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "route_warden_offer");
    AsmText(a, "The west meadow is a safari\ntoday. In you go!");
    ScriptAsmLabel(a, "route_warden_balls");
    AsmText(a, "Here are thirty safari balls.\nThe grass is yours for a while.");
    ScriptAsmLabel(a, "route_warden_enjoy");
    AsmText(a, "Enjoy the meadow!");
    ScriptAsmLabel(a, "safari_retire");
    AsmText(a, "Leave the safari for today?");
    ScriptAsmLabel(a, "safari_over");
    AsmText(a, "The safari is over for today.");
}

static void AssembleRooms()
{
    Part a("rooms");
    // The attendant heals the party and remembers the town for a white-out.
    ScriptAsmLabel(a, "healer");
    SA_lock(a);
    SA_faceplayer(a);
    SA_message(a, ScrLabel("healer_hello"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_special(a, kSpecialHealPlayerParty);
    SA_setrespawn(a, kHealLocation);
    SA_message(a, ScrLabel("healer_done"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "healer_hello");
    AsmText(a, "Welcome to the rest house!\nLet your team have a rest.");
    ScriptAsmLabel(a, "healer_done");
    AsmText(a, "All better! Your team is\nfull of energy again.");

    // The clerk opens the shop.
    ScriptAsmLabel(a, "clerk");
    SA_lock(a);
    SA_faceplayer(a);
    SA_message(a, ScrLabel("clerk_hello"));
    SA_waitmessage(a);
    SA_crittermart(a, ScrLabel("clerk_stock"));
    SA_message(a, ScrLabel("clerk_bye"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "clerk_hello");
    AsmText(a, "Hello! Take a look around.");
    ScriptAsmLabel(a, "clerk_bye");
    AsmText(a, "Come again!");
    // Two balls, two potions, a move machine and a repel.
    if (a->pos % 2 != 0)
        ScriptAsmByte(a, 0);
    ScriptAsmLabel(a, "clerk_stock");
    for (u16 item : {(u16)ITEM_LESSON_BALL_B, (u16)ITEM_LESSON_BALL_A, (u16)ITEM_LESSON_ITEM_A,
                     (u16)ITEM_LESSON_ITEM_B, (u16)ITEM_TM01, kItemRepel, (u16)ITEM_NONE})
        ScriptAsmHalf(a, item);

    // The palette numbers of a door's eight tile entries, by building.
    for (u8 palette = 1; palette <= 4; palette++)
    {
        std::string label = "door_palettes_" + std::to_string(palette);
        ScriptAsmLabel(a, label.c_str());
        for (int i = 0; i < 8; i++)
            ScriptAsmByte(a, palette);
    }
    ScriptAsmLabel(a, "name_town");
    AsmText(a, "LINDENVALE");
    ScriptAsmLabel(a, "name_route");
    AsmText(a, "LINDEN TRAIL");
}

// The player's brother hands over the first creature once: it joins the
// party and the start menu gains its creatures entry.
static void AssembleHome()
{
    Part a("home");
    ScriptAsmLabel(a, "home_brother");
    SA_lock(a);
    SA_faceplayer(a);
    SA_checkflag(a, FLAG_SYS_CRITTER_GET);
    SA_goto_if(a, kConditionEqual, ScrLabel("home_brother_after"));
    SA_message(a, ScrLabel("home_brother_offer"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_givecritter(a, kGiftSpecies, kGiftLevel, ITEM_NONE, 0, 0, 0);
    SA_compare_var_to_value(a, kVarResult, CRITTER_CANT_GIVE);
    SA_goto_if(a, kConditionEqual, ScrLabel("home_brother_full"));
    SA_setflag(a, FLAG_SYS_CRITTER_GET);
    SA_message(a, ScrLabel("home_brother_given"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "home_brother_full");
    SA_message(a, ScrLabel("home_brother_no_room"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "home_brother_after");
    SA_message(a, ScrLabel("home_brother_later"));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
    SA_release(a);
    SA_end(a);
    ScriptAsmLabel(a, "home_brother_offer");
    AsmText(a, "Off on the trail, {PLAYER}?\nTake MOSSKIP along with you!");
    ScriptAsmLabel(a, "home_brother_given");
    AsmText(a, "{PLAYER} received MOSSKIP!");
    ScriptAsmLabel(a, "home_brother_no_room");
    AsmText(a, "Your team has no room for it.");
    ScriptAsmLabel(a, "home_brother_later");
    AsmText(a, "Look after MOSSKIP, okay?");
}

// --- Scripts of the game's own objects ---

// Starts a script in one of the game's script objects.
static void Begin(ScriptAsm *a, u8 *object, u32 size, const char *name)
{
    memset(object, 0, size);
    ScriptAsmBegin(a, object, size, name);
}

static void AssembleTrainerBattles()
{
    // Talked to: a trainer not yet beaten shows its intro and battles;
    // either way the trainer's own script goes on behind its battle.
    ScriptAsm a;
    Begin(&a, EventScript_TryDoNormalTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY, "trainer battle");
    SA_lock(&a);
    SA_faceplayer(&a);
    SA_specialvar(&a, kVarResult, kSpecialHasTrainerBeenFought);
    SA_compare_var_to_value(&a, kVarResult, 1);
    SA_goto_if(&a, kConditionEqual, ScrLabel("beaten"));
    SA_special(&a, kSpecialPlayTrainerEncounterMusic);
    SA_special(&a, kSpecialShowTrainerIntroSpeech);
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    SA_closemessage(&a);
    SA_dotrainerbattle(&a);
    ScriptAsmLabel(&a, "beaten");
    SA_gotopostbattlescript(&a);
    ScriptAsmFinish(&a);

    // Talked to, the pair: not beaten yet and the player has two creatures
    // that can fight, its intro and the battle; with fewer, its refusal.
    Begin(&a, EventScript_TryDoDoubleTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY, "double trainer battle");
    SA_lock(&a);
    SA_faceplayer(&a);
    SA_specialvar(&a, kVarResult, kSpecialHasTrainerBeenFought);
    SA_compare_var_to_value(&a, kVarResult, 1);
    SA_goto_if(&a, kConditionEqual, ScrLabel("beaten"));
    SA_special(&a, kSpecialHasEnoughForDouble);   // sets the result itself
    SA_compare_var_to_value(&a, kVarResult, 0);
    SA_goto_if(&a, kConditionNotEqual, ScrLabel("too_few"));
    SA_special(&a, kSpecialPlayTrainerEncounterMusic);
    SA_special(&a, kSpecialShowTrainerIntroSpeech);
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    SA_closemessage(&a);
    SA_dotrainerbattle(&a);
    ScriptAsmLabel(&a, "beaten");
    SA_gotopostbattlescript(&a);
    ScriptAsmLabel(&a, "too_few");
    SA_special(&a, kSpecialShowTrainerCantBattleSpeech);
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    SA_release(&a);
    SA_end(&a);
    ScriptAsmFinish(&a);

    Begin(&a, EventScript_DoNoIntroTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY, "trainer battle without intro");
    SA_lock(&a);
    SA_faceplayer(&a);
    SA_dotrainerbattle(&a);
    SA_gotopostbattlescript(&a);
    ScriptAsmFinish(&a);

    // Spotted: the trainer walks up, speaks and battles.
    Begin(&a, EventScript_DoTrainerBattleFromApproach, TRAINER_BATTLE_SCRIPT_CAPACITY, "trainer approach");
    SA_lockall(&a);
    SA_special(&a, kSpecialPlayTrainerEncounterMusic);
    SA_special(&a, kSpecialEndTrainerApproach);
    SA_waitstate(&a);
    SA_special(&a, kSpecialShowTrainerIntroSpeech);
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    SA_closemessage(&a);
    SA_dotrainerbattle(&a);
    SA_gotopostbattlescript(&a);
    ScriptAsmFinish(&a);
}

static void AssembleFieldScripts()
{
    ScriptAsm a;
    // The PC asks which PC: the box PC opens the creature storage, the
    // player's own the item storage; log off or B turns it off.
    Begin(&a, EventScript_PC, EVENT_SCRIPT_CAPACITY, "PC");
    SA_lockall(&a);
    SA_message(&a, ScrLabel("text"));
    SA_waitmessage(&a);
    SA_special(&a, kSpecialCreatePcMenu);
    SA_waitstate(&a);
    SA_compare_var_to_value(&a, kVarResult, 0);
    SA_goto_if(&a, kConditionEqual, ScrLabel("boxes"));
    SA_compare_var_to_value(&a, kVarResult, 1);
    SA_goto_if(&a, kConditionEqual, ScrLabel("items"));
    SA_releaseall(&a);
    SA_end(&a);
    ScriptAsmLabel(&a, "boxes");
    SA_special(&a, kSpecialStoragePc);
    SA_waitstate(&a);
    SA_releaseall(&a);
    SA_end(&a);
    ScriptAsmLabel(&a, "items");
    SA_special(&a, kSpecialPlayerPc);
    SA_waitstate(&a);
    SA_releaseall(&a);
    SA_end(&a);
    ScriptAsmLabel(&a, "text");
    AsmText(&a, "{PLAYER} turned on the PC.");
    ScriptAsmFinish(&a);

    // A new game: a white-out before any rest wakes the player in the rest
    // house too.
    Begin(&a, EventScript_ResetAllMapFlags, EVENT_SCRIPT_RESET_ALL_MAP_FLAGS_SIZE, "new game map flags");
    SA_setrespawn(&a, kHealLocation);
    SA_end(&a);
    ScriptAsmFinish(&a);

    // After a white-out, before the attendant.
    for (u8 *script : {EventScript_AfterWhiteOutHeal, EventScript_AfterWhiteOutMomHeal})
    {
        Begin(&a, script, WHITEOUT_SCRIPT_CAPACITY, "after white-out");
        SA_lockall(&a);
        SA_message(&a, ScrLabel("text"));
        SA_waitmessage(&a);
        SA_waitbuttonpress(&a);
        SA_releaseall(&a);
        SA_end(&a);
        ScriptAsmLabel(&a, "text");
        AsmText(&a, "Your team is rested now.\nTake better care out there!");
        ScriptAsmFinish(&a);
    }
    // The safari's end: the player retires (after a yes), or the steps or
    // the balls ran out (mid-battle the warp back to the warden happens at
    // once).
    Begin(&a, SafariZone_EventScript_RetirePrompt, SAFARI_SCRIPT_SIZE, "safari retire");
    SA_lockall(&a);
    SA_message(&a, ScriptAddr("safari_retire"));
    SA_waitmessage(&a);
    SA_yesnobox(&a, 20, 8);
    SA_compare_var_to_value(&a, kVarResult, 0);
    SA_goto_if(&a, kConditionEqual, ScrLabel("stay"));
    SA_special(&a, kSpecialExitSafariMode);
    SA_message(&a, ScriptAddr("safari_over"));
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    ScriptAsmLabel(&a, "stay");
    SA_releaseall(&a);
    SA_end(&a);
    ScriptAsmFinish(&a);
    for (u8 *script : {SafariZone_EventScript_TimesUp, SafariZone_EventScript_OutOfBalls})
    {
        Begin(&a, script, SAFARI_SCRIPT_SIZE, "safari end");
        SA_lockall(&a);
        SA_message(&a, ScriptAddr("safari_over"));
        SA_waitmessage(&a);
        SA_waitbuttonpress(&a);
        SA_special(&a, kSpecialExitSafariMode);
        SA_releaseall(&a);
        SA_end(&a);
        ScriptAsmFinish(&a);
    }
    Begin(&a, SafariZone_EventScript_OutOfBallsMidBattle, SAFARI_SCRIPT_SIZE, "safari out of balls");
    SA_special(&a, kSpecialExitSafariMode);
    SA_setwarp(&a, kOutdoorGroup, kRoute, 0xFF, kWardenX + 1, kWardenY);
    SA_end(&a);
    ScriptAsmFinish(&a);

    PutText(gText_PlayerScurriedToCenter, WHITEOUT_TEXT_CAPACITY,
            "{PLAYER} hurried back to the\nrest house with the team...", "white-out text");
    PutText(gText_PlayerScurriedBackHome, WHITEOUT_TEXT_CAPACITY, "{PLAYER} hurried back home\nwith the team...",
            "white-out text");
    sWindowTemplate_WhiteoutText[0] = WindowTemplate{0, 2, 6, 26, 4, 15, 0x001};
    const u8 colors[3] = {0, 1, 2};
    memcpy(sWhiteoutTextColors, colors, sizeof(colors));
}

void InstallScripts(int edition)
{
    (void)edition;   // the same scripts in both editions
    memset(gMapScriptData, 0, sizeof(gMapScriptData));
    sLabels.clear();
    sUsed = 0;
    AssembleTownAndRoute();
    AssembleRooms();
    AssembleHome();
    AssembleTrainerBattles();
    AssembleFieldScripts();
    InstallShopTexts();
}

}   // namespace devcart_world
