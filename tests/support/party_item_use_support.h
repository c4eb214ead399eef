// Fixture of the item-use tests on party creatures: the party menu's world
// and windows, the creature world's items with a pocket and a bag holding
// them, a revive-all item, a flute, texts that name themselves, songs for
// the sound effects and the level-up fanfare, and a run of the party menu
// opened for an item through the scene harness that notes, frame by frame,
// the messages printed, the sound effects started, the HP of one slot and
// the main callback the run ended in.
#pragma once
#include "bag_choice_support.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "critter/item_effects.h"
#include "field/field_moves.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "item/berry_pouch.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "item/tm_case.h"
#include "party/party_menu.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_level_up.h"
#include "party/party_menu_messages.h"
#include "printed_texts.h"
#include "quest_log_record.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"
#include "pc_asset.h"

namespace item_use {

using critter_world::kItemCandy;
using critter_world::kItemElixir;
using critter_world::kItemEther;
using critter_world::kItemFullHeal;
using critter_world::kItemPotion;
using critter_world::kItemPPUp;
using critter_world::kItemRevive;
using critter_world::kItemStone;
using critter_world::kItemVitamin;

constexpr u16 kItemSacredAsh = 43;
constexpr u16 kItemFlute = 39;   // heals 5 HP here
constexpr u16 kSeSelect = 5;
constexpr u16 kSeUseItem = 1;
constexpr u16 kSeFlute = 110;
constexpr u16 kLevelUpFanfareSong = 300;
constexpr u8 kFanfareFrames = 6;
constexpr u8 kBagCount = 5;

alignas(4) inline u8 sSacredAsh[] = {0x40, 0, 0, 0, ITEM4_HEAL_HP | ITEM4_REVIVE, 0, ITEM6_HEAL_HP_FULL};
alignas(4) inline u8 sFlute[] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, 5};
PC_GAME_RECORD(sSacredAsh);
PC_GAME_RECORD(sFlute);

// The texts: each its own word, then the placeholders it uses.
using orvane_test::Text;

inline void InstallTexts()
{
    auto var = [](int id) { return orvane_test::TextPiece{PLACEHOLDER_BEGIN, id}; };
    orvane_test::SetText(gText_WontHaveEffect, Text("NO EFFECT"));
    orvane_test::SetText(gText_CrtrBecameHealthy, Text({"HEALTHY ", var(PLACEHOLDER_ID_STRING_VAR_1)}));
    orvane_test::SetText(gText_CrtrHPRestoredByVar2, Text({"HP ", var(PLACEHOLDER_ID_STRING_VAR_2)}));
    orvane_test::SetText(gText_PPWasRestored, Text({"PP ", var(PLACEHOLDER_ID_STRING_VAR_1)}));
    orvane_test::SetText(gText_MovesPPIncreased, Text({"PP UP ", var(PLACEHOLDER_ID_STRING_VAR_1)}));
    orvane_test::SetText(gText_CrtrElevatedToLvVar2, Text({"LEVEL ", var(PLACEHOLDER_ID_STRING_VAR_2)}));
    orvane_test::SetText(gText_CrtrBaseVar2StatIncreased, Text({"ROSE ", var(PLACEHOLDER_ID_STRING_VAR_2)}));
    orvane_test::SetText(gText_ItemEffect_HP, Text("HPSTAT"));
}

// One short note for each sound effect and the level-up fanfare, each its
// own header so that the player tells them apart.
inline void InstallSongs()
{
    using namespace orvane_test;
    ResetSoundDriver();
    sq4SoundInit();
    PcAddr labels[SONG_LABELS] = {};
    AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 60, 100, 0x81, 0xB1}, labels);
    memset(gSongTable, 0, sizeof(gSongTable));
    int slot = 0;
    for (u16 se : {kSeSelect, kSeUseItem, kSeFlute})
        gSongTable[se] = {PcAddrOf(MakeSongHeader(slot++, 0, {labels[0]})), 1, 1};
    gSongTable[kLevelUpFanfareSong] = {PcAddrOf(MakeSongHeader(slot++, 0, {labels[0]})), 0, 0};
    memset(sFanfares, 0, sizeof(sFanfares));
    sFanfares[0] = {kLevelUpFanfareSong, kFanfareFrames};
    gDisableMapMusicChangeOnMapLoad = 0;
}

// Gives an item a pocket and puts some into the bag.
inline void Stock(u16 item, u8 pocket = POCKET_ITEMS, u16 count = kBagCount)
{
    gItems[item].itemId = item;
    gItems[item].pocket = pocket;
    AddBagItem(item, count);
}

inline u16 BagCount(u16 item)
{
    for (u8 pocket = 0; pocket < NUM_BAG_POCKETS; pocket++)
        for (u8 i = 0; i < gBagPockets[pocket].capacity; i++)
            if (gBagPockets[pocket].itemSlots[i].itemId == item)
                return GetBagItemQuantity(&gBagPockets[pocket].itemSlots[i].quantity);
    return 0;
}

// A printed text without its end mark.
inline std::vector<u8> Printed(const std::vector<u8> &text)
{
    std::vector<u8> out;
    for (u32 i = 0; i < text.size() && i < 200 && text[i] != EOS; i++)
        out.push_back(text[i]);
    return out;
}

// Printed text: ASCII pieces and raw bytes, without the end mark.
inline std::vector<u8> Plain(std::initializer_list<orvane_test::TextPiece> pieces)
{
    return orvane_test::Bytes(pieces);
}

inline bool StartsWith(const std::vector<u8> &text, const char *ascii)
{
    std::vector<u8> prefix = Plain({ascii});
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

inline int CountStartingWith(const std::vector<std::vector<u8>> &messages, const char *ascii)
{
    int n = 0;
    for (const std::vector<u8> &m : messages)
        n += StartsWith(m, ascii);
    return n;
}

// What a run saw.
struct Seen
{
    std::vector<std::vector<u8>> messages;   // each message printed, in order
    std::vector<u16> sounds;                 // sound effects started, in order
    std::vector<u16> hp;                     // the watched slot's HP after each step of the HP change
    std::vector<int> hpTaskFrames;           // frames in which the HP change ran
    bool levelUpFanfare = false;
    int itemScreenFrame = -1;               // the frame the item screen came back
    int readyFrame = -1;                    // the first frame the menu takes a choice
    std::vector<u8> lastPrompt;             // the last text the prompt window showed
    std::vector<std::vector<u8>> prompts;   // what the prompt window shows, a value a frame
};
inline Seen sSeen;
// The texts printed in the test's runs (ItemUseTest keeps them).
inline orvane_test::PrintLog *sPrints;
// The quest log records a scene from a run's first frame.
inline bool sRecordQuestLog;

// A run's first frame: the fonts the boot sets, so the menu's texts print,
// and the quest log's scene when one is asked for.
inline void StartRun(int frame)
{
    if (frame != 0)
        return;
    SetDefaultFontsPointer();
    if (sRecordQuestLog)
        orvane_test::StartQuestLogScene();
}
inline u8 sWatchedSlot;
inline int sFrame;
inline u8 sOpenedMenuType;

inline bool sInBattle;   // the menu opens as from a battle

inline void CB2_ItemScreen()
{
    if (sSeen.itemScreenFrame < 0)
        sSeen.itemScreenFrame = sFrame;
}

inline void CB2_OpenForItem()
{
    gMain.inBattle = sInBattle;
    CB2_ShowPartyMenuForItemUse();
}

inline u16 SongOnSe1()
{
    for (u16 se : {kSeSelect, kSeUseItem, kSeFlute})
        if (orvane_test::SoundEffectPlayed(se))
            return se;
    return 0;
}

inline void CB1_Watch()
{
    sFrame++;
    if (bag_choice::BagChoiceKeys())
        return;

    // The party menu's text box marks every print it starts as one A or B
    // may speed up; the mark is taken back each frame, so each print counts
    // once even when it is done within its frame.
    static u16 lastSound;
    static bool hpTaskRan;
    if (sFrame == 0)
    {
        lastSound = 0;
        hpTaskRan = false;
    }
    if (gTextFlags.canABSpeedUpPrint && sFrame > 0 && gMain.callback2 == CB2_UpdatePartyMenu && sPrints != nullptr)
        sSeen.messages.push_back(Printed(party_windows::TextBoxShown(*sPrints)));
    gTextFlags.canABSpeedUpPrint = FALSE;
    u16 sound = SongOnSe1();
    if (sound != 0 && (sound != lastSound || gMPlayInfo_SE1.status == 0))
    {
        if (sound != lastSound)
            sSeen.sounds.push_back(sound);
        lastSound = sound;
    }
    // The HP the change task wrote in the frame before.
    if (hpTaskRan)
        sSeen.hp.push_back((u16)GetCritterData3(&gPlayerParty[sWatchedSlot], CRITTER_FIELD_HP, nullptr));
    hpTaskRan = FuncIsActiveTask(Task_PartyMenuModifyHP);
    if (hpTaskRan)
        sSeen.hpTaskFrames.push_back(sFrame);
    if (gMPlayInfo_BGM.songHeader != 0 && gMPlayInfo_BGM.songHeader == gSongTable[kLevelUpFanfareSong].header)
        sSeen.levelUpFanfare = true;
    std::vector<u8> prompt = sPrints != nullptr ? party_windows::PromptShown(*sPrints) : std::vector<u8>{};
    if (!prompt.empty())
        sSeen.lastPrompt = prompt;
    sSeen.prompts.push_back(prompt);
    if (sSeen.readyFrame < 0 && !gPaletteFade.active && FuncIsActiveTask(Task_HandleChooseCritterInput))
        sSeen.readyFrame = sFrame;
}

// A key pattern: nothing until the menu is up, A at `choose`, then A every
// `every` frames (0: no more keys).
inline std::vector<u16> Keys(int frames, int choose = 20, int every = 6)
{
    std::vector<u16> keys((size_t)frames, 0);
    if (choose < frames)
        keys[(size_t)choose] = A_BUTTON;
    for (int f = choose + every; every > 0 && f < frames; f += every)
        keys[(size_t)f] = A_BUTTON;
    return keys;
}

class ItemUseTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_world::Install();
        party_windows::Install();
        InstallTexts();
        InstallSongs();
        critter_world::SetItemString(kItemSacredAsh, sSacredAsh);
        critter_world::SetItemString(kItemFlute, sFlute);
        SetBagPocketsPointers();
        for (u16 item : {kItemPotion, kItemFullHeal, kItemRevive, kItemVitamin, kItemEther, kItemElixir, kItemPPUp,
                         kItemCandy, kItemStone, kItemSacredAsh, kItemFlute})
            Stock(item);
        // No item has an icon, so the item-use scene a stone starts shows none.
        memset(sItemIconTable, 0, sizeof(sItemIconTable));
        gBagMenuState.bagCallback = CB2_ItemScreen;
        sTMCaseStaticResources = TMCaseStaticResources{};
        sTMCaseStaticResources.exitCallback = CB2_ItemScreen;
        sStaticCnt = BerryPouchStruct_203F370{};
        sStaticCnt.savedCallback = CB2_ItemScreen;
        bag_choice::ChooseInBag(ITEM_NONE);
        gItemUseCB = nullptr;
        gPartyMenuUseExitCallback = FALSE;
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        gMain.inBattle = FALSE;
        sSeen = Seen{};
        sWatchedSlot = 0;
        sInBattle = false;
        sPrints = &prints;
        sRecordQuestLog = false;
        orvane_test::ClearQuestLog();
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        gItemUseCB = nullptr;
        gMain.inBattle = FALSE;
        gBagMenuState.bagCallback = nullptr;
        sTMCaseStaticResources.exitCallback = nullptr;
        sStaticCnt.savedCallback = nullptr;
        sPrints = nullptr;
        orvane_test::ClearQuestLog();
        PartyTest::TearDown();
    }

    orvane_test::PrintLog prints;

    // Opens the party menu for the item on the slot as the item screens do
    // and runs it; keys as given (Keys() by default).
    static void Use(u16 item, PartyItemUseFunc callback, u8 slot, int frames, std::vector<u16> keys = {})
    {
        gSpecialVar_ItemId = item;
        gItemUseCB = callback;
        gPartyMenu.slotId = (s8)slot;
        sWatchedSlot = slot;
        sFrame = -1;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_Watch;
        o.callback2 = CB2_OpenForItem;
        if (keys.empty())
            keys = Keys(frames);
        o.frames = frames;
        o.heldKeys = std::move(keys);
        o.onFrame = StartRun;
        orvane_test::RunScene(o);
    }

    static void SetHP(u8 slot, u16 hp)
    {
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HP, &hp);
    }
    static u16 HP(u8 slot) { return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HP, nullptr); }
    static u16 MaxHP(u8 slot) { return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MAX_HP, nullptr); }
};

}   // namespace item_use
