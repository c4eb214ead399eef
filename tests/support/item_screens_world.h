// The TM case's and berry pouch's world on top of the bag's: every machine
// (50 TMs priced 3,000, 8 HMs) teaching a move of its own with a type, power,
// accuracy and PP that tell it apart; 43 berries priced 200; both screens'
// windows in distinct places, their graphics in flat colours per palette,
// the disc tints one flat colour per type; the texts they print, and a
// one-creature party.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/move_relearner.h"
#include "frame_support.h"
#include "gfx/list_menu.h"
#include "item/bag.h"
#include "item/berry_pouch.h"
#include "item/item_menu.h"
#include "item/tm_case.h"
#include "item_world.h"
#include "lz77_support.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "script/script_menu.h"
#include "script/event_data.h"
#include "vnt/io_reg.h"

namespace item_screens {

using namespace item_world;

// Builds the fixtures for two item screens and steps them frame by frame. InstallScreens is the
// entry point: it lays down the bag's world first, then puts machines, berries, texts and each
// screen's windows and graphics over it in global game data. The values are chosen to be
// traceable, so a colour, a number or a base block seen in the output points back to the record it
// came from. After that, Frame, FramesUntil and PressWhen drive whatever callbacks the screen
// under test has put in gMain.
constexpr u16 kTmPrice = 3000;
constexpr u16 kBerryPrice = 200;
// Machine 0 teaches move 10 and machine 57 move 67, so the moves from 10 to 67 are overwritten by
// InstallMachines.
constexpr u16 kMoveBase = 10;   // machine i (0-57) teaches move 10 + i

// Colours of the fixtures' palettes.
constexpr u16 kCaseColour = 0x0A00;         // + palette, the male case
constexpr u16 kCaseFemaleColour = 0x0B00;   // + palette
// Types 0 to 15 read 0x0C00 to 0x0C0F; the palette after them reads 0x0C10.
constexpr u16 kDiscColour = 0x0C00;         // + type (palette index in the buffer)
constexpr u16 kPouchColour = 0x0D00;        // + palette

// Move type of machine i.
inline u8 MachineType(int i)
{
    // Machines 18 apart share a type: 2, 20, 38 and 56 are all type 2.
    return (u8)(i % 18);
}

template <size_t N>
inline void Compress(u8 (&object)[N], const void *bytes, u32 count)
{
    // Clears the whole object first, so no bytes of a longer earlier stream remain behind the new
    // one.
    memset(object, 0, N);
    orvane_test::WriteLz77Literals(bytes, count, object, N);
}

// count palettes, palette p all colour base + p.
template <size_t N>
inline void FlatPalettes(u8 (&object)[N], u16 base, int count)
{
    // Sixteen colours of two bytes make a palette, so a count of 4 gives 64 colours and 128 bytes
    // before compression.
    std::vector<u16> colours((size_t)count * 16);
    for (int p = 0; p < count; p++)
        for (int i = 0; i < 16; i++)
            colours[(size_t)(p * 16 + i)] = (u16)(base + p);
    Compress(object, colours.data(), (u32)(colours.size() * 2));
}

template <size_t N>
inline void CompressedFill(u8 (&object)[N], u8 value, u32 count)
{
    std::vector<u8> bytes(count, value);
    Compress(object, bytes.data(), count);
}

inline std::vector<u8> Name(const std::string &s)
{
    return orvane_test::Text(s.c_str());
}

inline void InstallMachines()
{
    // Needs the bag's world in place: InstallItems zeroes gItems, so running it afterwards would
    // wipe these records.
    for (int i = 0; i < NUM_MACHINE_ITEMS; i++)
    {
        u16 item = (u16)(ITEM_TM01 + i);
        bool hm = item >= ITEM_HM01;
        // Numbers are not padded: item 289 becomes "TM1", replacing the "TM01" that InstallItems
        // gave it, and item 339 becomes "HM1".
        std::string name = hm ? "HM" + std::to_string(item - 338) : "TM" + std::to_string(item - 288);
        SetItem(item, POCKET_TM_CASE, name.c_str());
        gItems[item].price = hm ? 0 : kTmPrice;
        gItems[item].importance = hm ? 1 : 0;
        // Offset 32 is where InstallItems wrote "HEALS", so all machines and berries share that
        // description.
        gItems[item].description = PcAddrOf(gItemDescriptions + 32);
        u16 move = (u16)(kMoveBase + i);
        sTMHMMoves[i] = move;
        // Resets the whole record, so fields not set below are zero whatever the table held
        // before.
        gBattleMoves[move] = BattleMove{};
        gBattleMoves[move].type = MachineType(i);
        // Runs from 100 to 157, which fits a u8 and is unique to each machine.
        gBattleMoves[move].power = (u8)(100 + i);   // three digits
        gBattleMoves[move].accuracy = 100;
        // Runs from 10 to 19 and repeats every ten machines, so PP alone does not identify one.
        gBattleMoves[move].pp = (u8)(10 + i % 10);   // two digits
        std::string moveName = "MOVE" + std::to_string(i);
        std::vector<u8> text = Name(moveName);
        memset(gMoveNames[move], EOS, sizeof(gMoveNames[move]));
        memcpy(gMoveNames[move], text.data(), std::min(text.size(), sizeof(gMoveNames[move])));
    }
}

inline void InstallBerryItems()
{
    for (u16 item = ITEM_FIRST_BERRY; item <= ITEM_RECORD_BERRY; item++)
    {
        // Item 140 becomes "BERRY8", replacing the "B08" set by InstallItems.
        std::string name = "BERRY" + std::to_string(item - 132);
        SetItem(item, POCKET_BERRY_POUCH, item == ITEM_RECORD_BERRY ? "" : name.c_str());
        gItems[item].price = kBerryPrice;
        gItems[item].type = ITEM_TYPE_PARTY_MENU;
        gItems[item].description = PcAddrOf(gItemDescriptions + 32);
    }
}

// Hides the function of the same name in item_world for calls made in this namespace. InstallBag
// still runs the other one, so both sets of texts end up installed.
inline void InstallTexts()
{
    using orvane_test::Text;
    const std::vector<u8> var1 = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}});
    SetAssetText(gText_FontSmall, {EOS});
    SetAssetText(gText_FontNormal, {EOS});
    SetAssetText(gText_NumberClear01, Text("N"));
    SetAssetText(gText_Close, Text("CLOSE"));
    SetAssetText(gOtherText_Use, Text("USE"));
    SetAssetText(gOtherText_Toss, Text("TOSS"));
    SetAssetText(gOtherText_Give, Text("GIVE"));
    SetAssetText(gOtherText_Exit, Text("EXIT"));
    // The one text installed here that carries a placeholder; the others print as fixed words even
    // where their names mention a variable.
    SetAssetText(gText_Var1IsSelected, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, " IS SELECTED"}));
    SetAssetText(gText_ThereIsNoCritter, Text("NO CRITTER"));
    SetAssetText(gText_ItemCantBeHeld, Text("CANT HOLD"));
    SetAssetText(gText_OhNoICantBuyThat, Text("NO BUY"));
    SetAssetText(gText_HowManyWouldYouLikeToSell, Text("HOW MANY"));
    SetAssetText(gText_ICanPayThisMuch_WouldThatBeOkay, Text("PAY"));
    SetAssetText(gText_TurnedOverItemsWorthYen, Text("SOLD"));
    SetAssetText(gText_TossOutHowManyStrVar1s, Text("TOSS HOW MANY"));
    SetAssetText(gText_ThrowAwayStrVar2OfThisItemQM, Text("THROW"));
    SetAssetText(gText_ThrewAwayStrVar2StrVar1s, Text("THREW"));
    // Five characters: the move-info lines show whether they hold it.
    SetAssetText(gText_ThreeHyphens, Text("-----"));
    SetAssetText(gText_TMCase, Text("CASE"));
    SetAssetText(gText_TMCaseWillBePutAway, Text("PUT AWAY"));
    SetAssetText(sText_ClearTo18, {EOS});
    SetAssetText(sText_SingleSpace, Text(" "));
    SetAssetText(gCritterdudeText_TMTypes, Text("TYPES"));
    SetAssetText(gCritterdudeText_ReadTMDescription, Text("READ"));
    SetAssetText(gText_BerryPouch, Text("POUCH"));
    SetAssetText(gText_TheBerryPouchWillBePutAway, Text("PUT AWAY"));
    SetAssetText(sText_Space, Text(" "));
    SetAssetText(gText_TheStrVar1CantBeHeldHere, Text("NOT HERE"));
}

inline void InstallTMCaseData()
{
    // Each base block is the previous one plus width times height, so no two windows share tiles:
    // 150 + 18 * 10 = 330, then 330 + 26 * 6 = 486. The menus below continue from 740 in the same
    // way. Resizing a window means moving all the blocks after it.
    const WindowTemplate windows[TMCASE_WINDOW_COUNT] = {
        {0, 11, 1, 18, 10, 15, 150},
        {0, 2, 13, 26, 6, 15, 330},
        {0, 2, 15, 10, 2, 15, 486},
        {0, 0, 1, 9, 2, 15, 506},
        {0, 1, 7, 5, 6, 15, 524},
        {0, 6, 7, 5, 6, 15, 554},
        {0, 2, 15, 26, 4, 15, 584},
        {0, 17, 11, 12, 2, 15, 688},
        {0, 1, 1, 10, 2, 15, 712},
    };
    memcpy(sTMCaseWindowTemplates, windows, sizeof(windows));
    sWindowTemplates_ContextMenu[0] = {0, 22, 10, 7, 6, 15, 740};
    sWindowTemplates_ContextMenu[1] = {0, 22, 12, 7, 4, 15, 782};
    sYesNoWindowTemplate[0] = {0, 21, 9, 6, 4, 15, 810};
    // Triples whose middle value is 1, 2, 3 and 4, so the colour of the printed pixels tells which
    // triple was used.
    const u8 colours[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
    memcpy(sTMCaseTextColors, colours, sizeof(colours));
    // The 0x0E00 range is used by no other palette here, so these two colours show that the
    // override was applied.
    sPal3Override[0] = 0x0E06;
    sPal3Override[1] = 0x0E07;
    // Offsets count colours, 16 to a palette: type 5 starts at 80. Types from 16 up all use 256,
    // the single palette of gTMCaseDiscTypes2_Pal, so machines 16 and 17 both show 0x0C10.
    for (int t = 0; t < TMCASE_TYPE_COUNT; t++)
        sTMSpritePaletteOffsetByType[t] = (u16)(t < 16 ? 16 * t : 256);
    CompressedFill(gTMCase_Gfx, 0x11, 0x400);
    CompressedFill(gTMCaseMenu_Tilemap, 0, 0x400);
    CompressedFill(gTMCase_Tilemap, 0, 0x400);
    FlatPalettes(gTMCaseMenu_Male_Pal, kCaseColour, 4);
    FlatPalettes(gTMCaseMenu_Female_Pal, kCaseFemaleColour, 4);
    CompressedFill(gTMCaseDisc_Gfx, 0x11, TMCASE_DISC_SHEET_SIZE);
    FlatPalettes(gTMCaseDiscTypes1_Pal, kDiscColour, 16);
    FlatPalettes(gTMCaseDiscTypes2_Pal, (u16)(kDiscColour + 16), 1);
    // Written directly, not compressed, and with colour 7 so that it stands out from the colour 1
    // fills.
    memset(gTMCaseHM_Gfx, 0x77, sizeof(gTMCaseHM_Gfx));
    memset(sAnim_Disc_TM, 0, sizeof(sAnim_Disc_TM));
    memset(sAnim_Disc_HM, 0, sizeof(sAnim_Disc_HM));
    sAnim_Disc_TM[0] = ANIM_FRAME(0, 0);
    sAnim_Disc_TM[1] = ANIM_END;
    // Starts 16 tiles further into the sheet than the TM frame. The sheet is one flat fill, so the
    // tile number tells the discs apart, not the pixels.
    sAnim_Disc_HM[0] = ANIM_FRAME(16, 0);
    sAnim_Disc_HM[1] = ANIM_END;
}

inline void InstallBerryPouchData()
{
    // Base blocks are packed as in the TM case: 100 + 18 * 14 = 352, 352 + 30 * 4 = 472, and the
    // last window ends at 490, below the variable windows' 500.
    sWindowTemplates_Main[0] = {0, 11, 1, 18, 14, 15, 100};
    sWindowTemplates_Main[1] = {0, 0, 16, 30, 4, 15, 352};
    sWindowTemplates_Main[2] = {0, 0, 1, 9, 2, 15, 472};
    // Four to a row, 12 tiles each: window 5 lands at column 8, row 6, with base block 560.
    for (u8 i = 0; i < BERRY_POUCH_VARIABLE_WINDOWS; i++)
        sWindowTemplates_Variable[i] = {0, (u8)(1 + 7 * (i % 4)), (u8)(3 + 3 * (i / 4)), 6, 2, 15, (u16)(500 + 12 * i)};
    const u8 colours[] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
    memcpy(sBerryPouchTextColors, colours, sizeof(colours));
    // Use, toss, give, exit as the lists' names say.
    const u8 full[] = {0, 2, 1, 3}, giveExit[] = {2, 3, 4, 4}, exitOnly[] = {3, 4, 4, 4}, battle[] = {0, 1, 3, 4};
    memcpy(sOptions_UseGiveTossExit, full, 4);
    memcpy(sOptions_GiveExit, giveExit, 4);
    memcpy(sOptions_Exit, exitOnly, 4);
    memcpy(sOptions_UseToss_Exit, battle, 4);
    CompressedFill(gBerryPouchBgGfx, 0x11, 0x400);
    CompressedFill(gBerryPouchBg1Tilemap, 0, 0x400);
    FlatPalettes(gBerryPouchBgPals, kPouchColour, 3);
    // Offsets 8 here and 4 for the sprite lie outside the background's 0 to 2, so each source
    // keeps a colour of its own.
    FlatPalettes(gBerryPouchBgPal0FemaleOverride, (u16)(kPouchColour + 8), 1);
    CompressedFill(gBerryPouchSpriteTiles, 0x22, BERRY_POUCH_SPRITE_SHEET_SIZE);
    FlatPalettes(gBerryPouchSpritePalette, (u16)(kPouchColour + 4), 1);
    memset(sSpriteAnim_BerryPouch, 0, sizeof(sSpriteAnim_BerryPouch));
    sSpriteAnim_BerryPouch[0] = ANIM_FRAME(0, 0);
    sSpriteAnim_BerryPouch[1] = ANIM_END;
    memset(sSpriteAffineAnim_Static, 0, sizeof(sSpriteAffineAnim_Static));
    memset(sSpriteAffineAnim_Wobble, 0, sizeof(sSpriteAffineAnim_Wobble));
    sSpriteAffineAnim_Static[0].frame = {0x100, 0x100, 0, 0};
    sSpriteAffineAnim_Static[1].type = AFFINE_ANIM_CMD_END;
    sSpriteAffineAnim_Wobble[0].frame = {0, 0, 2, 4};
    // 254 is -2 in a byte: four frames of +2 and four of -2 bring the rotation back to where it
    // began.
    sSpriteAffineAnim_Wobble[1].frame = {0, 0, 254, 4};
    sSpriteAffineAnim_Wobble[2].type = AFFINE_ANIM_CMD_END;
}

// A party of one creature, or none.
inline void SetParty(bool one)
{
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    if (!one)
        return;
    // An empty party stops above with its slots zeroed; here only the species is set on top of the
    // cleared record.
    ZeroCritterData(&gPlayerParty[0]);
    u16 species = 1;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_SPECIES, &species);
}

// The bag's world, both screens' data, every machine and berry icon, the
// records of both screens back to the top, one creature in the party.
inline void InstallScreens()
{
    std::vector<u16> icons;
    for (u16 item = ITEM_FIRST_BERRY; item <= ITEM_RECORD_BERRY; item++)
        icons.push_back(item);
    // Has to come first, since it clears the save, the item records and the heap that the later
    // steps and the screens rely on.
    InstallBag();
    InstallMachines();
    InstallBerryItems();
    InstallIcons([&] {
        std::vector<u16> all(icons);
        all.push_back(0);
        all.push_back(ITEM_ICON_RETURN);
        return all;
    }());
    InstallTexts();
    InstallTMCaseData();
    InstallBerryPouchData();
    // Both records are globals that outlive a screen, so a position left by an earlier test would
    // otherwise carry over.
    sTMCaseStaticResources = TMCaseStaticResources{};
    sStaticCnt = BerryPouchStruct_203F370{};
    // A test that wants an empty party calls SetParty(false) after this function.
    SetParty(true);
    SetMoney(&gSaveBlock1Ptr->money, 0);
}

// --- Running the screens ---

// One frame: keys newly pressed (and repeated), the callbacks, vertical
// blank and the register flush.
inline void Frame(u16 keys = 0)
{
    // The keys also count as held, and BagFrame clears them at the end, so a press lasts exactly
    // one frame.
    BagFrame(keys);
}

template <typename Pred>
inline int FramesUntil(Pred pred, int limit = 300)
{
    return orvane_test::RunFramesUntil(
        pred, [] { Frame(); }, limit);
}

// Runs frames until pred holds, then one frame with keys (TRUE), or FALSE
// when pred never held.
template <typename Pred>
inline bool PressWhen(Pred pred, u16 keys, int limit = 300)
{
    // A count of zero or more is success; on failure the frames have still run, but the keys were
    // never given.
    if (FramesUntil(pred, limit) < 0)
        return false;
    Frame(keys);
    return true;
}

// Nothing here resets it, so a test has to zero it or compare with an earlier value.
inline int sBackCount;
inline void CB2_Back(void)
{
    // While this is the main callback it runs on every Frame, so the count keeps growing after the
    // screen has returned.
    sBackCount++;
}

}   // namespace item_screens
