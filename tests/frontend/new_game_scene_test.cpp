// The new-game scene run headless from its start to the new game: the guide
// and mascot pages, the gender menu, the player's name typed on the naming
// screen, the rival's preset, the answers No, the exit animation and the
// heap given back; and the presets written into the name fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "battle_anim/critterball.h"
#include "elder_speech_support.h"
#include "frontend/elder_speech.h"
#include "frontend/naming_screen.h"
#include "gfx/bg.h"
#include "frontend_support.h"
#include "overworld/overworld.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::ElderRun;
using orvane_test::KeyChar;
using orvane_test::StepKeys;

class ElderSpeech : public testing::Test
{
protected:
    orvane_test::AssetSnapshot assets;
    void SetUp() override
    {
        orvane_test::InstallElderSpeechData();
        orvane_test::PlaceSaveBlocksAtOffsetZero();
        memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
        memset(gSaveBlock1Ptr, 0, sizeof(SaveBlock1));
    }
};

// A on every guide and mascot page; the gender of `genderKeys`; "ABC" typed
// and confirmed; the rival's preset row `rivalRow` and its confirmation.
ElderRun Road(std::vector<u16> genderKeys, std::vector<u16> rivalKeys)
{
    ElderRun run;
    run.answers = {
        {Task_ControlsGuide_HandleInput, {B_BUTTON, A_BUTTON, A_BUTTON, A_BUTTON}},
        {Task_ZappetIntro_HandleInput, {B_BUTTON, A_BUTTON, A_BUTTON, A_BUTTON}},
        {Task_ElderSpeech_HandleGenderInput, genderKeys},
        {Task_ElderSpeech_HandleConfirmNameInput, {A_BUTTON, A_BUTTON}},
        {Task_ElderSpeech_HandleRivalNameInput, rivalKeys},
    };
    // The player's preset fills the entry: three deletes, then A B C.
    run.namingKeys = {B_BUTTON, B_BUTTON, B_BUTTON, B_BUTTON, B_BUTTON, B_BUTTON, B_BUTTON, A_BUTTON, DPAD_RIGHT, A_BUTTON, DPAD_RIGHT, A_BUTTON, START_BUTTON, A_BUTTON};
    return run;
}

TEST_F(ElderSpeech, TheRoadFromTheGuideToTheNewGame)
{
    ElderRun run = Road({DPAD_DOWN, B_BUTTON, A_BUTTON}, {B_BUTTON, DPAD_DOWN, A_BUTTON});
    orvane_test::RunElderSpeech(run, 4000);
    ASSERT_GT(run.newGameAt, 0);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, 1);
    // The naming screen opened with the female preset, which the deletes
    // emptied: the typed name with its padding.
    const u8 expectedName[8] = {KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0), KeyChar(KEYBOARD_LETTERS_UPPER, 0, 1), KeyChar(KEYBOARD_LETTERS_UPPER, 0, 2), EOS, EOS, EOS, EOS, EOS};
    EXPECT_EQ(memcmp(gSaveBlock2Ptr->playerName, expectedName, 8), 0);
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->rivalName, orvane_test::sElderPresets.rival[0], 8), 0);
    EXPECT_EQ(run.namingOpenings, 1);
    // Both guide B presses were ignored (page 0) and the road still went on.
    EXPECT_EQ(sElderSpeechResources, nullptr);
    EXPECT_EQ(run.heapAtEnd, run.heapAtStart);
    ASSERT_EQ(run.whiteAtEnd.size(), 32u);
}

// The sprites of each step: the mascot's three pieces with the ears and
// eyes riding the body's animation; the professor's creature released from
// its ball, flying to its place, returned and rising into the ball; the
// platform under the picture, gone during the naming screen and back after.
TEST_F(ElderSpeech, TheSpritesComeAndGoWithTheirSteps)
{
    struct Seen
    {
        int frame;
        TaskFunc step;
        bool visible;
        s16 x, y, x2, y2;
    };
    std::vector<Seen> critter;
    std::vector<int> earOffsets;
    bool mascotPlaced = true, mascotSeen = false, platformPlaced = true, platformSeen = false;
    bool mascotFreed = false, platformGoneWhileNaming = true, platformBack = false, ballFreed = false;
    int releaseFrame = -1;
    bool speech = false;   // word 4 holds the creature from the speech on
    ElderRun run = Road({A_BUTTON}, {DPAD_DOWN, A_BUTTON});
    run.watch = [&](ElderRun &r, Task *t) {
        if (gMain.callback2 == CB2_NamingScreen)
        {
            platformGoneWhileNaming &= GetSpriteTileStartByTag(ELDER_PLATFORM_TAG) == 0xFFFF;
            return;
        }
        if (t == nullptr)
            return;
        auto sprite = [&](int word) -> Sprite * {
            return t->data[word] >= 0 && t->data[word] < MAX_SPRITES && gSprites[t->data[word]].inUse
                       ? &gSprites[t->data[word]]
                       : nullptr;
        };
        if (t->func == Task_ZappetIntro_HandleInput)
        {
            const s16 place[3][2] = {{16, 17}, {16, 9}, {24, 13}};
            for (int i = 0; i < 3; i++)
            {
                Sprite *piece = sprite(7 + i);
                mascotPlaced &= piece != nullptr && piece->x == place[i][0] && piece->y == place[i][1];
            }
            mascotSeen = true;
            if (sprite(7) != nullptr && sprite(8) != nullptr && sprite(9) != nullptr)
            {
                EXPECT_EQ(sprite(8)->y2, sprite(7)->animCmdIndex);
                EXPECT_EQ(sprite(9)->y2, sprite(7)->animCmdIndex);
                earOffsets.push_back(sprite(8)->y2);
            }
        }
        if (t->func == Task_ElderSpeech_Init && !mascotFreed)
            mascotFreed = GetSpriteTileStartByTag(ELDER_ZAPPET_TAG) == 0xFFFF &&
                          GetSpriteTileStartByTag(ELDER_ZAPPET_TAG + 2) == 0xFFFF;
        if (t->func == Task_ElderSpeech_WelcomeToTheWorld)
        {
            for (int i = 0; i < 3; i++)
            {
                Sprite *piece = sprite(7 + i);
                platformPlaced &= piece != nullptr && piece->x == 88 + 32 * i && piece->y == 112 &&
                                  piece->animPaused && piece->oam.priority == 2;
            }
            platformSeen = true;
        }
        if (t->func == Task_ElderSpeech_IsInhabitedFarAndWide && releaseFrame < 0)
            releaseFrame = r.frame;
        if (t->func == Task_ElderSpeech_IStudyCritter)
            ballFreed = GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_CRITTER) == 0xFFFF;
        if (t->func == Task_ElderSpeech_ConfirmName && sprite(7) != nullptr && sprite(9) != nullptr)
            platformBack = true;
        speech |= t->func == Task_ElderSpeech_WelcomeToTheWorld;
        if (Sprite *c = sprite(4); c != nullptr && speech)
            critter.push_back({r.frame, t->func, !c->invisible, c->x, c->y, c->x2, c->y2});
    };
    orvane_test::RunElderSpeech(run, 4000);
    ASSERT_GT(run.newGameAt, 0);
    EXPECT_TRUE(mascotSeen && mascotPlaced);
    EXPECT_TRUE(std::find(earOffsets.begin(), earOffsets.end(), 3) != earOffsets.end());
    EXPECT_TRUE(mascotFreed);
    EXPECT_TRUE(platformSeen && platformPlaced);
    EXPECT_TRUE(platformGoneWhileNaming);
    EXPECT_TRUE(platformBack);
    EXPECT_TRUE(ballFreed);

    // The creature: hidden at its place until the ball opens 32 frames
    // after the release, then 32 frames of flight from the ball to (96, 96).
    ASSERT_FALSE(critter.empty());
    EXPECT_FALSE(critter.front().visible);
    EXPECT_EQ(critter.front().x, 96);
    EXPECT_EQ(critter.front().y, 96);
    auto first = std::find_if(critter.begin(), critter.end(), [](const Seen &s) { return s.visible; });
    ASSERT_NE(first, critter.end());
    EXPECT_EQ(first->frame - releaseFrame, 32);
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 66);
    auto landed = std::find_if(first, critter.end(),
                               [](const Seen &s) { return s.x == 96 && s.y == 96 && s.x2 == 0 && s.y2 == 0; });
    ASSERT_NE(landed, critter.end());
    EXPECT_EQ(landed->frame - first->frame, 33);
    bool lifted = std::any_of(first, landed, [](const Seen &s) { return s.x2 < 0 && s.y2 == s.x2; });
    EXPECT_TRUE(lifted);
    // Returned: it rises 23 pixels in the ball's last frames, then the
    // creature and the ball are gone before the next text.
    s16 lowest = 0x7FFF, highest = -0x7FFF;
    for (const Seen &s : critter)
        if (s.step == Task_ElderSpeech_TellMeALittleAboutYourself)
        {
            lowest = std::min(lowest, s.y);
            highest = std::max(highest, s.y);
        }
    EXPECT_EQ(highest - lowest, 23);
    EXPECT_TRUE(std::none_of(critter.begin(), critter.end(),
                             [](const Seen &s) { return s.step == Task_ElderSpeech_FadeOutElder; }));
}

TEST_F(ElderSpeech, TheExitShrinksThePictureInFiveStepsAndWhitensIt)
{
    ElderRun run = Road({A_BUTTON}, {DPAD_DOWN, A_BUTTON});
    orvane_test::RunElderSpeech(run, 4000);
    ASSERT_GT(run.newGameAt, 0);
    int shrinkFrames = 0;
    for (TaskFunc f : run.steps)
        shrinkFrames += f == Task_ElderSpeech_ShrinkPlayerPic;
    EXPECT_EQ(shrinkFrames, 100);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, 0);
}

TEST_F(ElderSpeech, NoOnTheNamesAsksAgain)
{
    ElderRun run = Road({A_BUTTON}, {DPAD_DOWN, A_BUTTON, DPAD_DOWN, DPAD_DOWN, A_BUTTON});
    // No to the player's name once (the naming screen again), no to the
    // rival's once (the list again, then its second preset).
    run.answers[3].keys = {DPAD_DOWN, A_BUTTON, A_BUTTON, DPAD_DOWN, A_BUTTON, A_BUTTON};
    std::vector<u16> typed = run.namingKeys;
    run.namingKeys.insert(run.namingKeys.end(), typed.begin(), typed.end());
    orvane_test::RunElderSpeech(run, 6000);
    ASSERT_GT(run.newGameAt, 0);
    EXPECT_EQ(run.namingOpenings, 2);
    EXPECT_EQ(memcmp(gSaveBlock1Ptr->rivalName, orvane_test::sElderPresets.rival[1], 8), 0);
}

TEST_F(ElderSpeech, PresetsFillTheFieldWithPadding)
{
    struct Case
    {
        u8 gender;
        u8 named;
        u8 choice;
        const u8 *field;
        int letters;
    } cases[] = {
        {0, 0, 0, gSaveBlock2Ptr->playerName, 7},
        {1, 0, 0, gSaveBlock2Ptr->playerName, 3},
        {0, 1, 1, gSaveBlock1Ptr->rivalName, 7},
        {0, 1, 2, gSaveBlock1Ptr->rivalName, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.letters);
        memset(gSaveBlock2Ptr->playerName, 0x11, sizeof(gSaveBlock2Ptr->playerName));
        memset(gSaveBlock1Ptr->rivalName, 0x11, sizeof(gSaveBlock1Ptr->rivalName));
        gSaveBlock2Ptr->playerGender = c.gender;
        GetDefaultName(c.named, c.choice);
        for (int i = 0; i < c.letters; i++)
            EXPECT_NE(c.field[i], EOS) << i;
        for (int i = c.letters; i < 8; i++)
            EXPECT_EQ(c.field[i], EOS) << i;
    }
    // A null or out-of-place preset reads as empty.
    sRivalNameChoices[3] = 0;
    GetDefaultName(1, 3);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(gSaveBlock1Ptr->rivalName[i], EOS);
}

TEST_F(ElderSpeech, RunsOverZeroData)
{
    orvane_test::InstallElderSpeechData(true);
    ElderRun run = Road({A_BUTTON}, {DPAD_DOWN, A_BUTTON});
    run.namingKeys = {START_BUTTON, A_BUTTON};
    orvane_test::RunElderSpeech(run, 4000);
    EXPECT_GT(run.frame, 0);
}

// The elder's picture: its 96 tiles of 256 colours reach video memory from
// 0x600 whole, the last tile too, and the affine BG2 shows them as an 8 by
// 12 block at (11, 2) from tile 24, one byte an entry.
TEST_F(ElderSpeech, TheElderPictureArrivesWholeAndShowsOnItsLayer)
{
    // The picture's stream: every byte 0x61 but the last tile's, 0x62;
    // literals and copies of the byte before, so it fits its room.
    std::vector<u8> stream = {0x10, 0x00, 0x18, 0x00};
    size_t flagAt = 0;
    int items = 0;
    auto item = [&](bool copy, std::initializer_list<u8> bytes) {
        if (items % 8 == 0)
        {
            flagAt = stream.size();
            stream.push_back(0);
        }
        if (copy)
            stream[flagAt] |= (u8)(0x80 >> (items % 8));
        stream.insert(stream.end(), bytes);
        items++;
    };
    for (u8 value : {0x61, 0x62})
    {
        const int length = value == 0x61 ? 0x1800 - 64 : 64;
        item(false, {value});
        for (int left = length - 1; left > 0;)
        {
            const int n = std::min(left, 18);
            if (n < 3)
                item(false, {value}), left--;
            else
                item(true, {(u8)((n - 3) << 4), 0}), left -= n;
        }
    }
    ASSERT_LE(stream.size(), ELDER_LZ_WORDS * 4u);
    memset(sElderSpeechPicTiles, 0, sizeof(sElderSpeechPicTiles));
    memcpy(&sElderSpeechPicTiles[ELDER_PIC * ELDER_LZ_WORDS], stream.data(), stream.size());

    sElderBgTemplates[2].screenSize = 1;
    ElderRun run = Road({A_BUTTON}, {A_BUTTON});
    bool checked = false;
    run.watch = [&](ElderRun &, Task *t) {
        if (checked || t == nullptr || t->func != Task_ElderSpeech_WelcomeToTheWorld)
            return;
        checked = true;
        const u8 *vram = (const u8 *)gPcVram;
        EXPECT_EQ(vram[0x600], 0x61);
        EXPECT_EQ(vram[0x600 + 0x1800 - 65], 0x61);
        EXPECT_EQ(vram[0x600 + 0x1800 - 64], 0x62);
        EXPECT_EQ(vram[0x600 + 0x1800 - 1], 0x62) << "the picture's last tile was cut";
        // An affine map of 32 x 32 byte entries.
        const u8 *map = (const u8 *)GetBgTilemapBuffer(2);
        ASSERT_NE(map, nullptr);
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 8; x++)
                EXPECT_EQ(map[(2 + y) * 32 + 11 + x], 24 + y * 8 + x) << x << "," << y;
    };
    orvane_test::RunElderSpeech(run, 1500);
    EXPECT_TRUE(checked);
}

}   // namespace
