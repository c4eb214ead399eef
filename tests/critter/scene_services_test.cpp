// What the evolution and hatch scenes take from the battle: the picture
// buffers with their templates and frames, their release with what other
// scenes attached, the placeholder expansion of battle texts, and the
// move-to-learn entry.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter_gfx.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "heap_support.h"
#include "scene_world.h"

namespace {

using orvane_test::LargestFreeBlock;
using orvane_test::Text;
using orvane_test::UpToEos;

// Checks the battle pieces other scenes borrow, in two fixtures. BattlerPics allocates the picture
// area on a fresh heap, follows the pointers from templates to frames, and compares the largest
// free block to prove that release and failed allocation leave nothing behind. BattleTexts fills
// the text buffers and string variables, runs the placeholder expansion and compares the displayed
// string up to its end mark, including malformed and oversized input.
class BattlerPics : public testing::Test
{
protected:
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        gCritterSpritesGfxPtr = nullptr;
        // A different tag per position, 0x100 to 0x103, shows later that each template was copied
        // from its own position.
        for (u8 p = 0; p < MAX_BATTLERS_COUNT; p++)
            gSpriteTemplates_Battlers[p].tileTag = (u16)(0x100 + p);
        mFree = LargestFreeBlock();
    }
    void TearDown() override { gCritterSpritesGfxPtr = nullptr; }

    u32 mFree = 0;
};

TEST_F(BattlerPics, OneAreaHoldsTheFourBuffersAndEachTemplateShowsItsFrames)
{
    AllocateCritterSpritesGfx();
    const CritterSpritesGfx *gfx = gCritterSpritesGfxPtr;
    ASSERT_NE(gfx, nullptr);
    ASSERT_NE(gfx->firstDecompressed, nullptr);
    EXPECT_NE(gfx->barFontGfx, nullptr);
    for (u8 p = 0; p < MAX_BATTLERS_COUNT; p++)
    {
        SCOPED_TRACE(p);
        // Each position has 0x2000 bytes, which is four frames of 0x800. Frame 2 of position 3
        // therefore starts at 0x6000 + 0x1000 = 0x7000.
        EXPECT_EQ(gfx->sprites[p], gfx->firstDecompressed + p * 0x2000);
        EXPECT_EQ(gfx->templates[p].tileTag, 0x100 + p) << "a copy of the position's template";
        ASSERT_EQ(gfx->templates[p].images.count, CRITTER_PIC_FRAMES);
        // The templates point at frame lists inside the same structure, so they are valid only
        // until it is freed.
        EXPECT_EQ(gfx->templates[p].images.items, gfx->images[p]);
        for (u8 f = 0; f < CRITTER_PIC_FRAMES; f++)
        {
            EXPECT_EQ(gfx->images[p][f].data, gfx->sprites[p] + f * 0x800);
            EXPECT_EQ(gfx->images[p][f].size, 0x800);
        }
    }
    // The whole area is writable.
    memset(gfx->firstDecompressed, 0x5A, CRITTER_SPRITES_AREA_SIZE);
}

TEST_F(BattlerPics, FreeingReleasesEverythingIncludingWhatOthersAttached)
{
    AllocateCritterSpritesGfx();
    ASSERT_NE(gCritterSpritesGfxPtr, nullptr);
    // Stand in for blocks other scenes hang on the structure; the release has to free these too,
    // or the largest block stays below mFree.
    gCritterSpritesGfxPtr->multiUseBuffer = (u16 *)Alloc(0x100);
    gCritterSpritesGfxPtr->field_178 = Alloc(0x200);
    FreeCritterSpritesGfx();
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr);
    EXPECT_EQ(LargestFreeBlock(), mFree);
    FreeCritterSpritesGfx();   // nothing to free
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr);
}

TEST_F(BattlerPics, AShortHeapKeepsNothing)
{
    // Leaves under 0x4000 bytes while the four buffers need 0x8000, so smaller allocations may
    // succeed first and must be undone.
    void *hog = Alloc(HEAP_SIZE - 0x4000);
    ASSERT_NE(hog, nullptr);
    u32 before = LargestFreeBlock();
    AllocateCritterSpritesGfx();
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr);
    EXPECT_EQ(LargestFreeBlock(), before);
    Free(hog);
}

// --- Battle texts ---

class BattleTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        scene_world::Install();
        memset(gBattleTextBuff1, EOS, sizeof(gBattleTextBuff1));
        memset(gBattleTextBuff2, EOS, sizeof(gBattleTextBuff2));
    }

    // The text must fit in 64 bytes. The EOS fill ends it even if the caller gave no end mark, and
    // the result includes its own EOS.
    static std::vector<u8> Expand(const std::vector<u8> &text)
    {
        static u8 source[64];
        memset(source, EOS, sizeof(source));
        memcpy(source, text.data(), text.size());
        BattleStringExpandPlaceholdersToDisplayedString(source);
        return UpToEos(gDisplayedStringBattle);
    }

    static std::vector<u8> MoveName(u16 move) { return UpToEos(gMoveNames[move]); }
};

TEST_F(BattleTexts, TheBuffersAndStringVarsAreExpanded)
{
    orvane_test::SetText(gBattleTextBuff1, Text("NICK"));
    gMoveToLearn = 300;
    BufferMoveToLearnIntoBattleTextBuff2();
    EXPECT_EQ(gBattleTextBuff2[0], B_BUFF_PLACEHOLDER_BEGIN);
    EXPECT_EQ(gBattleTextBuff2[1], B_BUFF_MOVE);
    // The move id is stored low byte first: 300 is 0x012C, so the bytes are 0x2C and 0x01.
    EXPECT_EQ(gBattleTextBuff2[2] | gBattleTextBuff2[3] << 8, 300);
    EXPECT_EQ(gBattleTextBuff2[4], B_BUFF_EOS);
    orvane_test::SetText(gStringVar3, Text("VAR3"));

    std::vector<u8> expected = Text("NICK KNOWS ");
    // Text ends with EOS. It is removed here and left off the move name below, so only the tail's
    // end mark remains.
    expected.pop_back();
    std::vector<u8> move = MoveName(300);
    expected.insert(expected.end(), move.begin(), move.end() - 1);
    std::vector<u8> tail = Text(" VAR3");
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Expand(Text({{PLACEHOLDER_BEGIN, B_TXT_BUFF1}, " KNOWS ", {PLACEHOLDER_BEGIN, B_TXT_BUFF2}, " ", {PLACEHOLDER_BEGIN, B_TXT_COPY_VAR_3}})),
              expected);
    EXPECT_EQ(UpToEos(gStringVar2), move) << "buffer 2's entries are expanded through gStringVar2";
}

TEST_F(BattleTexts, NumberAndSpeciesEntriesStartTheOutputAgain)
{
    // 64 bits wide because the loop multiplies once more after storing 1,000,000,000, and that
    // result does not fit in 32 bits.
    s64 power = 1;
    for (int d = 0; d < 10; d++, power *= 10)
    {
        sDigits[d] = (u8)(CHAR_0 + d);
        sPowersOfTen[d] = (s32)power;
    }
    // A two-byte number, 0x01C8 = 456, after a move: the number replaces it.
    const u8 entries[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_MOVE, 5, 0, B_BUFF_NUMBER, 2, 3, 0xC8, 0x01, B_BUFF_EOS};
    memcpy(gBattleTextBuff1, entries, sizeof(entries));
    EXPECT_EQ(Expand(Text({{PLACEHOLDER_BEGIN, B_TXT_BUFF1}})), UpToEos(Text("456").data()));
    const u8 species[] = {B_BUFF_PLACEHOLDER_BEGIN, B_BUFF_MOVE, 5, 0, B_BUFF_SPECIES, 4, 0, B_BUFF_EOS};
    // This list is two bytes shorter than the one before; the old bytes behind its end mark must
    // not be read.
    memcpy(gBattleTextBuff1, species, sizeof(species));
    u8 name[CRITTER_NAME_LENGTH + 1];
    GetSpeciesName(name, 4);
    EXPECT_EQ(Expand(Text({{PLACEHOLDER_BEGIN, B_TXT_BUFF1}})), UpToEos(name));
}

TEST_F(BattleTexts, AnEntryListWithoutItsEndStopsAtTheBuffer)
{
    // Every byte after the first is a move code, so no end mark exists and only the buffer's size
    // can stop the walk.
    memset(gBattleTextBuff1, B_BUFF_MOVE, sizeof(gBattleTextBuff1));
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    std::vector<u8> out = Expand(Text({"A", {PLACEHOLDER_BEGIN, B_TXT_BUFF1}, "B"}));
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out.front(), orvane_test::GameChar('A'));
    // The last element is EOS, so B is the one before it. Its presence shows that expansion went
    // on with the rest of the text.
    EXPECT_EQ(out[out.size() - 2], orvane_test::GameChar('B'));
    EXPECT_LT(out.size(), (size_t)DISPLAYED_STRING_BATTLE_SIZE);
}

TEST_F(BattleTexts, TheOutputStaysWithinItsBuffer)
{
    std::vector<u8> text;
    // Forty copies of 26 letters make 1040 characters, while the source itself takes just 81
    // bytes. That is too long for Expand's 64, hence the separate buffer.
    for (int i = 0; i < 40; i++)
        text.insert(text.end(), {PLACEHOLDER_BEGIN, B_TXT_COPY_VAR_1});
    text.push_back(EOS);
    orvane_test::SetText(gStringVar1, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    static u8 source[128];
    memcpy(source, text.data(), text.size());
    // A filler other than EOS, so the end mark found in the last byte must have been written by
    // the call.
    memset(gStringVar2, 0x77, sizeof(gStringVar2));
    // The returned length counts the EOS, so a full buffer gives exactly its size.
    EXPECT_EQ(BattleStringExpandPlaceholders(source, gStringVar2), sizeof(gStringVar2));
    EXPECT_EQ(gStringVar2[sizeof(gStringVar2) - 1], EOS);
    BattleStringExpandPlaceholdersToDisplayedString(source);
    EXPECT_EQ(UpToEos(gDisplayedStringBattle).size(), (size_t)DISPLAYED_STRING_BATTLE_SIZE);
}

}   // namespace
