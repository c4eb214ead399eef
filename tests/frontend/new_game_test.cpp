// A new game's data over save blocks full of old bytes, the default options
// packed into the stored options word, and the trainer id's two halves.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/flags.h"
#include "critter/critter.h"
#include "frontend/new_game.h"
#include "frontend_support.h"
#include "item/money.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "party/critter_storage.h"
#include "script/event_data.h"
#include "script/script_asm.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"

namespace {

using orvane_test::OptionsWord;
using orvane_test::SetOptionsWord;

constexpr u16 kMapFlag = 0x2BC;   // set by the new game's script
constexpr u8 kRival[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0, 0, 0, 0};

// The blocks full of 0xAA, the rival and the player named as by the speech.
void FillOldSave()
{
    orvane_test::PlaceSaveBlocksAtOffsetZero();
    memset(gSaveBlock2Ptr, 0xAA, sizeof(SaveBlock2));
    memset(gSaveBlock1Ptr, 0xAA, sizeof(SaveBlock1));
    memset(gCritterStoragePtr, 0xAA, sizeof(CritterStorage));
    memcpy(gSaveBlock1Ptr->rivalName, kRival, sizeof(kRival));
    gPlayerPartyCount = 3;
    FlagSet(SPECIAL_FLAGS_START + 5);   // lost at power-off, and at a new game
    ScriptAsm a;
    ScriptAsmBegin(&a, EventScript_ResetAllMapFlags, sizeof(EventScript_ResetAllMapFlags), "new game");
    SA_setflag(&a, kMapFlag);
    SA_end(&a);
    ScriptAsmFinish(&a);
}

TEST(NewGameData, TurnsAnOldSaveIntoANewGameKeepingTheSpeechsFields)
{
    FillOldSave();
    const SaveBlock2 before = *gSaveBlock2Ptr;
    REG_TMCNT_L(1) = 0x1234;   // the title screen's timer when A was pressed
    SeedRngAndSetTrainerId();
    SeedRng(77);
    u16 upper = Random();
    SeedRng(77);

    NewGameInitData();

    EXPECT_TRUE(gDifferentSaveFile);
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->rivalName, kRival, sizeof(kRival)), 0);
    EXPECT_EQ(gSaveBlock2Ptr->encryptionKey, 0u);
    EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 3000u);
    EXPECT_EQ(gPlayerPartyCount, 0);
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            ASSERT_EQ(GetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES), 0u) << (int)box << "/" << (int)pos;
    EXPECT_EQ(StorageGetCurrentBox(), 0);
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        EXPECT_EQ(GetBoxWallpaper(box), box % 4) << (int)box;
    EXPECT_FALSE(FlagGet(SPECIAL_FLAGS_START + 5));
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    EXPECT_EQ(id[0] | id[1] << 8, 0x1234);
    EXPECT_EQ(id[2] | id[3] << 8, upper);
    EXPECT_TRUE(gSaveBlock2Ptr->unkFlag1);
    EXPECT_FALSE(gSaveBlock2Ptr->unkFlag2);
    EXPECT_EQ(gSaveBlock2Ptr->specialSaveWarpFlags, 0);
    EXPECT_EQ(gSaveBlock2Ptr->tsrnLinkFlags, 0u);
    EXPECT_EQ(gSaveBlock2Ptr->playTimeHours, 0);
    for (u8 b : gSaveBlock2Ptr->critterdex.owned)
        ASSERT_EQ(b, 0);
    for (u8 b : gSaveBlock2Ptr->battleTower.filler_4D1)
        ASSERT_EQ(b, 0);
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, 0);
    EXPECT_TRUE(FlagGet(kMapFlag));   // the script ran after the flags were cleared
    EXPECT_FALSE(FlagGet(kMapFlag + 1));
    const WarpData warp = orvane_test::PendingWarpDestination();
    EXPECT_EQ(warp.mapGroup, 4);
    EXPECT_EQ(warp.mapNum, 1);
    EXPECT_EQ(warp.x, 6);
    EXPECT_EQ(warp.y, 6);
    // Fields the new game does not list keep the speech's and the old save's
    // values: the name, the gender, the options, the map view.
    EXPECT_EQ(memcmp(gSaveBlock2Ptr->playerName, before.playerName, sizeof(before.playerName)), 0);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, before.playerGender);
    EXPECT_EQ(OptionsWord(), 0xAAAA);
    EXPECT_EQ(memcmp(gSaveBlock2Ptr->mapView, before.mapView, sizeof(before.mapView)), 0);
}

TEST(NewGameData, TwoNewGamesDifferOnlyInTheIdsUpperHalf)
{
    REG_TMCNT_L(1) = 0x4321;
    SeedRngAndSetTrainerId();
    FillOldSave();
    NewGameInitData();
    u8 first[4];
    memcpy(first, gSaveBlock2Ptr->playerTrainerId, 4);
    FillOldSave();
    NewGameInitData();
    const u8 *second = gSaveBlock2Ptr->playerTrainerId;
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_NE(first[2] | first[3] << 8, second[2] | second[3] << 8);
}

TEST(NewGameData, DefaultOptionsKeepTheFourBitsAboveThem)
{
    orvane_test::PlaceSaveBlocksAtOffsetZero();
    memset(gSaveBlock2Ptr, 0xFF, sizeof(SaveBlock2));
    SetDefaultOptions();
    EXPECT_EQ(gSaveBlock2Ptr->optionsButtonMode, 0);
    EXPECT_EQ(OptionsWord(), 0xF001);   // text speed 1, everything else 0
    EXPECT_EQ(gSaveBlock2Ptr->optionsTextSpeed, 1);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, 0xFF);

    SetOptionsWord(0x5FFF);
    Sav2_ClearSetDefault();   // the whole block cleared first
    EXPECT_EQ(OptionsWord(), 0x0001);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, 0);
}

}   // namespace
