// Test content of the trainer card: four layers and three windows, card
// tilemaps and tiles whose entries tell the layout and side apart, card
// palettes by layout and star count, short labels, a word table for the
// profile phrase, a fixture save, and a frame loop that also runs the
// horizontal blank of every line and records layer 0's vertical offset.
#pragma once
#include <cstring>
#include <vector>

#include "critter/critter_gfx.h"
#include "critter/critterdex.h"
#include "frame_support.h"
#include "frames_until.h"
#include "frontend/trainer_card.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/string_util.h"
#include "item/easy_chat.h"
#include "item/money.h"
#include "lz77_support.h"
#include "options_menu_support.h"   // InstallDigits
#include "overworld/overworld.h"
#include "party_support.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "pc_asset.h"

namespace orvane_test {

// Tilemap entries: layout t (0, 1) and map kind k fill every entry with
// 0x100 * (1 + k) + 16 * t.
enum CardMapKind
{
    CARD_MAP_FRONT,
    CARD_MAP_FRONT_LINK,
    CARD_MAP_BACK,
    CARD_MAP_BG,
};

constexpr u16 CardMapEntry(int type, CardMapKind kind)
{
    // Layout 1's back map gives 0x100 * 3 + 16 = 0x310. The kind sets the hundreds and the layout
    // the sixteens, so the eight values differ and one entry read from a layer identifies its map.
    // The order of CardMapKind is part of the value.
    return (u16)(0x100 * (1 + kind) + 16 * type);
}

// Card palette colour 0 by layout and stars.
constexpr u16 CardPaletteMark(int type, int stars)
{
    // Layout 1 with 4 stars gives 0x2004, layout 0 with none 0x1000. These stay clear of the
    // 0x4000 range that InstallTrainerCardData gives the other card colours.
    return (u16)(0x1000 * (1 + type) + stars);
}

constexpr int kCardWordCount = 4;

struct CardTestStore
{
    // A row is exactly 24 bytes, with no spare one for an end byte when a word uses them all.
    u8 words[kCardWordCount][24];
    EasyChatWordInfo wordInfo[kCardWordCount];
};

// Static storage is needed: the word infos and sEasyChatGroups[1] keep addresses into this object
// after InstallCardWords has returned.
inline CardTestStore gTrainerCardStore;
PC_GAME_RECORD(gTrainerCardStore);
inline CardTestStore &TrainerCardStore()
{
    return gTrainerCardStore;
}

// Word i of the test group (group 1): "W0", "W1", a 20-letter word, and 24
// letters without an end byte.
inline u16 CardWord(int i)
{
    // The group sits from bit 9 up and the index below it, so word 3 is 0x203. Only indexes below
    // kCardWordCount have an entry in the table that InstallCardWords sets up.
    return (u16)((1 << 9) | i);
}

inline void InstallCardWords()
{
    CardTestStore &store = TrainerCardStore();
    // Filling with EOS first ends the short words wherever they stop and removes text from an
    // earlier install; only row 3 is then overwritten in full.
    memset(store.words, EOS, sizeof(store.words));
    SetText(store.words[0], Text("W0"));
    SetText(store.words[1], Text("W1"));
    SetText(store.words[2], Text("ABCDEFGHIJKLMNOPQRST"));
    memset(store.words[3], GameChar('Z'), sizeof(store.words[3]));
    for (int i = 0; i < kCardWordCount; i++)
        store.wordInfo[i] = {PcAddrOf(store.words[i]), i, 1};
    // The group points at wordInfo, whose entries point at the rows of words, so a lookup of 0x201
    // goes through group 1, entry 1, to "W1".
    sEasyChatGroups[1] = {PcAddrOf(store.wordInfo), kCardWordCount, kCardWordCount};
}

// N is deduced from the array, so sizeof(dest) is its true size in bytes and bounds the compressed
// output; a plain pointer would lose it.
template <size_t N>
inline void WriteCardMap(u32 (&dest)[N], u16 entry)
{
    u16 map[600];
    for (u16 &e : map)
        e = entry;
    // The packed stream may end before the array does, and the memset keeps the bytes after it
    // zero. The map is 600 entries, or 1200 bytes, unpacked. Literals alone save no space, so dest
    // has to be larger than that.
    memset(dest, 0, sizeof(dest));
    WriteLz77Literals(map, sizeof(map), (u8 *)dest, sizeof(dest));
}

template <size_t N>
inline void WriteCardBytes(u32 (&dest)[N], u32 bytes, u8 fill)
{
    // bytes is the unpacked size, which the game sees after decompression; the array itself holds
    // the slightly longer packed form.
    std::vector<u8> data(bytes, fill);
    memset(dest, 0, sizeof(dest));
    WriteLz77Literals(data.data(), bytes, (u8 *)dest, sizeof(dest));
}

inline void InstallTrainerCardData()
{
    party_world::InstallIcons();
    InstallDigits();
    InstallCardWords();
    // Map blocks are 2 KiB and tile blocks 16 KiB, so maps 28 to 31 fill video memory from 0xE000
    // to its end at 0xFFFF, above tile blocks 0 to 2, which end at 0xBFFF. Layers 0 and 2 share
    // tile block 0, so tiles loaded there serve both.
    sTrainerCardBgTemplates[0] = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 28, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0};
    sTrainerCardBgTemplates[1] = {.bg = 1, .charBaseIndex = 2, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sTrainerCardBgTemplates[2] = {.bg = 2, .charBaseIndex = 0, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0};
    sTrainerCardBgTemplates[3] = {.bg = 3, .charBaseIndex = 1, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 192};
    // Windows 0 and 1 both draw on layer 1 and must not share tiles: window 1 takes 28 * 18 = 504
    // from tile 1, up to 504, and window 0 takes 26 * 4 = 104 from tile 560, up to 663. Check
    // these ranges when a size changes. DUMMY_WIN_TEMPLATE closes the list.
    sTrainerCardWindowTemplates[0] = {1, 2, 15, 26, 4, 15, 560};
    sTrainerCardWindowTemplates[1] = {1, 1, 1, 28, 18, 1, 1};
    sTrainerCardWindowTemplates[2] = {3, 1, 1, 8, 8, 8, 200};
    sTrainerCardWindowTemplates[3] = DUMMY_WIN_TEMPLATE;
    WriteCardMap(sVardaTrainerCardFront_Tilemap, CardMapEntry(0, CARD_MAP_FRONT));
    WriteCardMap(sCorranTrainerCardFront_Tilemap, CardMapEntry(1, CARD_MAP_FRONT));
    WriteCardMap(sVardaTrainerCardFrontLink_Tilemap, CardMapEntry(0, CARD_MAP_FRONT_LINK));
    WriteCardMap(sCorranTrainerCardFrontLink_Tilemap, CardMapEntry(1, CARD_MAP_FRONT_LINK));
    WriteCardMap(sVardaTrainerCardBack_Tilemap, CardMapEntry(0, CARD_MAP_BACK));
    WriteCardMap(sCorranTrainerCardBack_Tilemap, CardMapEntry(1, CARD_MAP_BACK));
    WriteCardMap(sVardaTrainerCardBg_Tilemap, CardMapEntry(0, CARD_MAP_BG));
    WriteCardMap(sCorranTrainerCardBg_Tilemap, CardMapEntry(1, CARD_MAP_BG));
    // At 32 bytes a tile, 8960 bytes are 280 tiles. Each sheet is solid in its own colour index: 1
    // and 2 for the two layouts, 3 for badges, 4 for stickers.
    WriteCardBytes(gVardaTrainerCard_Gfx, 8960, 0x11);
    WriteCardBytes(gCorranTrainerCard_Gfx, 8960, 0x22);
    WriteCardBytes(sVardaTrainerCardBadges_Gfx, 1024, 0x33);
    WriteCardBytes(sTrainerCardStickers_Gfx, 512, 0x44);
    // The position in each list is the star count, and CardPaletteMark records it, so reordering a
    // list changes which palette a test takes for which count.
    u16 *const varda[5] = {gVardaTrainerCardBlue_Pal, sVardaTrainerCardGreen_Pal, sVardaTrainerCardBronze_Pal,
                           sVardaTrainerCardSilver_Pal, sVardaTrainerCardGold_Pal};
    u16 *const corran[5] = {gCorranTrainerCardGreen_Pal, sCorranTrainerCardBronze_Pal, sCorranTrainerCardCopper_Pal,
                            sCorranTrainerCardSilver_Pal, sCorranTrainerCardGold_Pal};
    for (int s = 0; s < 5; s++)
        for (int i = 0; i < TRAINER_CARD_CARD_PALETTE_COLORS; i++)
        {
            // Only colour 0 tells the palettes apart: Varda with 3 stars starts with 0x1003,
            // Corran with 0x2003. The later colours, from 0x4001 up, are the same in all ten.
            varda[s][i] = i == 0 ? CardPaletteMark(0, s) : (u16)(0x4000 + i);
            corran[s][i] = i == 0 ? CardPaletteMark(1, s) : (u16)(0x4000 + i);
        }
    for (int i = 0; i < 16; i++)
    {
        sVardaTrainerCardBadges_Pal[i] = (u16)(0x5000 + i);
        sCorranTrainerCardBadges_Pal[i] = (u16)(0x5100 + i);
        sVardaTrainerCardFemaleBg_Pal[i] = (u16)(0x5200 + i);
        sCorranTrainerCardFemaleBg_Pal[i] = (u16)(0x5300 + i);
        sTrainerCardStar_Pal[i] = (u16)(0x5400 + i);
    }
    for (int i = 0; i < TRAINER_CARD_STICKER_TYPES * 16; i++)
        sTrainerCardStickerPals[i] = (u16)(0x6000 + i);
    // [type][gender] picture places (x, y): distinct for each pair.
    const u8 offsets[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The bytes are copied flat in row order, so type 1, gender 0 gets the third pair, (5, 6).
    memcpy(sTrainerPicOffsets, offsets, sizeof(offsets));
    const u8 classes[4] = {10, 11, 12, 13};
    memcpy(sTrainerPicFacilityClasses, classes, sizeof(classes));
    for (int i = 0; i < 16; i++)
        sLinkTrainerPicFacilityClasses[i] = (u8)(40 + i);
    for (int c = 0; c < FACILITY_CLASSES_COUNT; c++)
        gFacilityClassToPicIndex[c] = (u8)(c + 100);
    sStarYOffsets[0] = 7;
    sStarYOffsets[1] = 5;
    const u8 colors[3] = {1, 2, 3};
    memcpy(sTrainerCardTextColors, colors, 3);
    memcpy(sTrainerCardStatColors, colors, 3);
    const u8 hidden[3] = {0, 0, 0};
    memcpy(sTimeColonInvisibleTextColors, hidden, 3);
    // All the labels differ, so text found in a window can be traced to the one that was printed.
    SetText(gText_TrainerCardName, Text("NAME "));
    SetText(gText_TrainerCardIDNo, Text("ID"));
    SetText(gText_TrainerCardMoney, Text("MONEY"));
    SetText(gText_TrainerCardYen, Text("Y"));
    SetText(gText_TrainerCardCritterdex, Text("INDEX"));
    SetText(gText_TrainerCardNull, Text("-"));
    SetText(gText_TrainerCardTime, Text("TIME"));
    SetText(gText_Colon2, Text(":"));
    SetText(gText_Var1sTrainerCard, Text(" CARD"));
    SetText(gText_HallOfFameDebut, Text("DEBUT"));
    SetText(gText_LinkBattles, Text("LINK"));
    SetText(gText_LinkCableBattles, Text("CABLE"));
    SetText(gText_WinLossRatio, Text("W L"));
    SetText(gText_CritterTrades, Text("TRADES"));
    SetText(gText_VezevEzidaes, Text("CRUSH"));
    SetText(gText_UnionRoomTradesBattles, Text("UNION"));
    SetText(gText_WaitingTrainerFinishReading, Text("WAIT"));
}

// Every game-data object of the card back to zero.
inline void ZeroTrainerCardData()
{
    // Clearing through the array names gives sizeof the full size. The loops below walk pointers
    // instead and must take their size from elsewhere.
    memset(sTrainerCardBgTemplates, 0, sizeof(sTrainerCardBgTemplates));
    memset(sTrainerCardWindowTemplates, 0, sizeof(sTrainerCardWindowTemplates));
    for (u32 *lz : {sVardaTrainerCardFront_Tilemap, sCorranTrainerCardFront_Tilemap, sVardaTrainerCardFrontLink_Tilemap,
                    sCorranTrainerCardFrontLink_Tilemap, sVardaTrainerCardBack_Tilemap, sCorranTrainerCardBack_Tilemap,
                    sVardaTrainerCardBg_Tilemap, sCorranTrainerCardBg_Tilemap})
        memset(lz, 0, sizeof(sVardaTrainerCardBg_Tilemap));
    memset(gVardaTrainerCard_Gfx, 0, sizeof(gVardaTrainerCard_Gfx));
    memset(gCorranTrainerCard_Gfx, 0, sizeof(gCorranTrainerCard_Gfx));
    memset(sVardaTrainerCardBadges_Gfx, 0, sizeof(sVardaTrainerCardBadges_Gfx));
    memset(sTrainerCardStickers_Gfx, 0, sizeof(sTrainerCardStickers_Gfx));
    for (u16 *pal : {gVardaTrainerCardBlue_Pal, sVardaTrainerCardGreen_Pal, sVardaTrainerCardBronze_Pal,
                     sVardaTrainerCardSilver_Pal, sVardaTrainerCardGold_Pal, gCorranTrainerCardGreen_Pal,
                     sCorranTrainerCardBronze_Pal, sCorranTrainerCardCopper_Pal, sCorranTrainerCardSilver_Pal,
                     sCorranTrainerCardGold_Pal})
        memset(pal, 0, TRAINER_CARD_CARD_PALETTE_COLORS * sizeof(u16));
    memset(sTrainerPicOffsets, 0, sizeof(sTrainerPicOffsets));
    memset(sTrainerPicFacilityClasses, 0, sizeof(sTrainerPicFacilityClasses));
    memset(sLinkTrainerPicFacilityClasses, 0, sizeof(sLinkTrainerPicFacilityClasses));
    memset(sStarYOffsets, 0, sizeof(sStarYOffsets));
    // InstallTrainerCardData does not fill this template; it is cleared here so that a card stored
    // by the game doesn't carry over.
    memset(&sLinkPlayerTrainerCardTemplate1, 0, sizeof(TrainerCard));
    for (u8 *text : {gText_TrainerCardName, gText_TrainerCardIDNo, gText_TrainerCardMoney, gText_TrainerCardYen,
                     gText_TrainerCardCritterdex, gText_TrainerCardNull, gText_TrainerCardTime, gText_Colon2,
                     gText_Var1sTrainerCard, gText_HallOfFameDebut, gText_LinkBattles, gText_LinkCableBattles,
                     gText_WinLossRatio, gText_CritterTrades, gText_VezevEzidaes, gText_UnionRoomTradesBattles,
                     gText_WaitingTrainerFinishReading})
        memset(text, 0, TRAINER_CARD_TEXT_CAPACITY);
}

// The fixture save: a named player with an id, play time, money, profile
// words, statistics, two badges, the creature index, stickers, a tint and
// icon species in their variables.
inline void MakeCardFixtureSave()
{
    // The pointers are aimed at the two static blocks first, so the direct writes below and those
    // made through the pointers land in the same storage. The memsets must come before any setter,
    // or they would wipe its result.
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    // Set ahead of the money and statistics, so that whatever is stored with the key uses this
    // value; changing it later would leave them encoded with another.
    gSaveBlock2.encryptionKey = 0x5A5A1234;
    SetText(gSaveBlock2.playerName, Text("ROWAN"));
    gSaveBlock2.playerGender = 1;
    gSaveBlock2.playerTrainerId[0] = 0x39;
    // Low byte first: 0x3039 is 12345. Byte 2 is set as well, so an id read too wide shows up as a
    // different number.
    gSaveBlock2.playerTrainerId[1] = 0x30;   // 12345
    gSaveBlock2.playerTrainerId[2] = 0x77;
    gSaveBlock2.playTimeHours = 12;
    gSaveBlock2.playTimeMinutes = 34;
    gSaveBlock2.playTimeVBlanks = 0;
    gSaveBlock2.berryPick.berriesPicked = 150;
    gSaveBlock2.critterJump.jumpsInRow = 220;
    SetMoney(&gSaveBlock1.money, 98765);
    const u16 words[4] = {CardWord(0), CardWord(1), CardWord(2), CardWord(3)};
    memcpy(gSaveBlock1.easyChatProfile, words, sizeof(words));
    SetGameStat(CARD_GAME_STAT_ENTERED_HOF, 1);
    // Three numbers packed from bit 16 down: 25, 7 and 9 give 0x190709.
    SetGameStat(CARD_GAME_STAT_HOF_DEBUT, (25u << 16) | (7u << 8) | 9u);
    SetGameStat(CARD_GAME_STAT_LINK_WINS, 12);
    SetGameStat(CARD_GAME_STAT_LINK_LOSSES, 3);
    SetGameStat(CARD_GAME_STAT_TRADES, 8);
    SetGameStat(CARD_GAME_STAT_UNION_ROOM, 6);
    SetGameStat(CARD_GAME_STAT_VEZEV_EZIDA, 5);
    FlagSet(CARD_FLAG_CRITTERDEX);
    FlagSet(CARD_FLAG_BADGE_FIRST + 0);
    // Badge 1 is left out between 0 and 2, so code that counts badges instead of testing each flag
    // draws the wrong ones.
    FlagSet(CARD_FLAG_BADGE_FIRST + 2);
    for (u16 n = 1; n <= 5; n++)
    {
        GetSetCritterdexFlag(n, FLAG_SET_SEEN);
        GetSetCritterdexFlag(n, FLAG_SET_CAUGHT);
    }
    VarSet(CARD_VAR_STICKER_FIRST + 0, 1);
    // The zero between two set stickers checks that an empty place is skipped without shifting the
    // next one.
    VarSet(CARD_VAR_STICKER_FIRST + 1, 0);
    VarSet(CARD_VAR_STICKER_FIRST + 2, 3);
    VarSet(CARD_VAR_ICON_TINT, 2);
    const u16 species[6] = {25, 0, 30001, 201, 9, 500};
    for (int i = 0; i < 6; i++)
        VarSet((u16)(CARD_VAR_ICON_SPECIES_FIRST + i), species[i]);
}

// Layer 0's vertical offset as each line was drawn in the last frame.
inline u16 sCardLineOffsets[160];

// One frame of the screen: keys newly pressed, the main callback, the 160
// lines with their horizontal blank, then the vertical blank.
inline void CardFrame(u16 newKeys = 0)
{
    // The keys are set before the callback reads them and cleared at the end of the frame, so a
    // press lasts for this one call.
    gMain.newKeys = newKeys;
    gMain.newAndRepeatedKeys = newKeys;
    gMain.heldKeys = newKeys;
    if (gMain.callback2 != nullptr)
        gMain.callback2();
    for (u16 line = 0; line < 160; line++)
    {
        sCardLineOffsets[line] = PC_REG16(REG_OFFSET_BG0VOFS);
        // The line counter is set first because a blank callback may read it to choose the offset
        // for the line.
        PC_REG16(REG_OFFSET_VCOUNT) = line;
        if (gMain.hblankCallback != nullptr)
            gMain.hblankCallback();
    }
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
    // Buffered register writes and queued copies take effect only here, after the lines were
    // recorded, so a change made by the main callback through them shows in the next frame's
    // offsets.
    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = 0;
}

template <typename Pred>
int CardFramesUntil(Pred pred, int limit = 400)
{
    // The frames run with no keys pressed. To start something by a key, call CardFrame with it
    // first and then wait here.
    return RunFramesUntil(
        pred, [] { CardFrame(); }, limit);
}

}   // namespace orvane_test
