// The mystery gift mode end to end: the game started with "--mystery-gift"
// over a save file holding a valid card (with its script) and valid news,
// driven by a key script, views the card, tosses it (answering yes to both
// questions of an uncollected gift) and leaves; the save read back holds no
// card, metadata or script and still the news. Without a save the run ends
// with code 2. Each run is a child (this program again) that installs the
// screen's test content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "item/item.h"
#include "multiplayer/mystery_gift.h"
#include "mystery_gift_world.h"
#include "pc_flash.h"
#include "save_support.h"
#include "script/script.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

constexpr int kFrames = 500;

// Views the card (A), opens its actions (A), moves to Toss (down, down),
// answers yes to both questions, confirms the save and the message, and
// leaves the main menu with B.
constexpr const char *kTossKeys = "20 A 2\n110 A 2\n130 DOWN 2\n145 DOWN 2\n160 A 2\n185 A 2\n210 A 2\n"
                                  "300 A 2\n330 A 2\n360 B 2\n";

void PlaceBlocks()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

WonderNews News()
{
    return orvane_test::GiftNews(7, SEND_TYPE_ALLOWED, 3);
}

// A save made by the save code with a valid card, its script and news.
std::string GiftSave()
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PlaceBlocks();
    CheckForFlashMemory();
    Save_ResetSaveCounters();
    orvane_test::FillSaveState(121);
    orvane_test::InstallMysteryGiftScreenData();
    gSaveBlock2Ptr->optionsWindowFrameType = 0;
    memset(&gSaveBlock1Ptr->mysteryGift, 0, sizeof(gSaveBlock1Ptr->mysteryGift));
    orvane_test::SaveCardWithScript(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED));
    WonderCardMetadata *meta = GetSavedWonderCardMetadata();
    meta->battlesWon = 3;
    WonderNews news = News();
    EXPECT_TRUE(SaveWonderNews(&news));
    EXPECT_TRUE(ValidateSavedWonderCard());
    EXPECT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    return std::string((const char *)gPcFlash, sizeof(gPcFlash));
}

// Runs inside the child only (the parent sets ORVANE_GIFT_DIR).
TEST(MysteryGiftModeChild, Run)
{
    const char *dir = getenv("ORVANE_GIFT_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the mystery gift mode tests";
    std::string folder = dir;
    orvane_test::InstallMysteryGiftScreenData();
    sReceivedGiftFlags[0] = 0x200;   // not set: the card's gift was not collected
    int code = orvane_test::RunInProcess({"--mystery-gift", "--headless", "--frames", std::to_string(kFrames),
                                          "--input", folder + "/keys.txt", "--save-file", folder + "/kestrel.sav"});
    WriteFile(folder + "/code", std::to_string(code));
}

struct GiftRun
{
    orvane_test::ProcessResult process;
    std::string code;
};

GiftRun RunGift(const TempDir &tmp, const std::string &keys)
{
    WriteFile(tmp.file("keys.txt"), keys);
    GiftRun run;
    run.process = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_GIFT_DIR=" + tmp.path(), "SDL_AUDIODRIVER=dummy",
                                           SelfPath(), "--gtest_filter=MysteryGiftModeChild.Run"});
    run.code = ReadFile(tmp.file("code"));
    return run;
}

TEST(MysteryGiftMode, TossingTheCardSavesWithoutItAndKeepsTheNews)
{
    TempDir tmp;
    WriteFile(tmp.file("kestrel.sav"), GiftSave());
    GiftRun run = RunGift(tmp, kTossKeys);
    EXPECT_EQ(run.code, "0") << run.process.output;
    EXPECT_NE(run.process.output.find("Returned from Mystery Gift."), std::string::npos) << run.process.output;

    std::string saved = ReadFile(tmp.file("kestrel.sav"));
    ASSERT_EQ(saved.size(), sizeof(gPcFlash));
    memcpy(gPcFlash, saved.data(), sizeof(gPcFlash));
    PlaceBlocks();
    Save_ResetSaveCounters();
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    const MysteryGiftSave &gift = gSaveBlock1Ptr->mysteryGift;
    WonderCard noCard = {};
    WonderCardMetadata noMeta = {};
    EXPECT_EQ(memcmp(&gift.card, &noCard, sizeof(noCard)), 0);
    EXPECT_EQ(memcmp(&gift.cardMetadata, &noMeta, sizeof(noMeta)), 0);
    EXPECT_EQ(gSaveBlock1Ptr->ramScript.magic, 0);
    EXPECT_FALSE(ValidateSavedWonderCard());
    WonderNews news = News();
    EXPECT_TRUE(ValidateSavedWonderNews());
    EXPECT_TRUE(IsWonderNewsSameAsSaved(&news));
}

TEST(MysteryGiftMode, WithoutASaveTheRunEndsWithTwo)
{
    TempDir tmp;
    GiftRun run = RunGift(tmp, "20 B 2\n");
    EXPECT_EQ(run.code, "2") << run.process.output;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("kestrel.sav")) &&
                 std::filesystem::file_size(tmp.file("kestrel.sav")) > 0 &&
                 ReadFile(tmp.file("kestrel.sav")).find_first_not_of('\xFF') != std::string::npos);
}

}   // namespace
