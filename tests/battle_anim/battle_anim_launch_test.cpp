// An animation's launch: the species it captures for each battler from the
// party of that battler's own side, and the music it turns down for exactly
// the moves of the quiet list.
#include <gtest/gtest.h>

#include <string>

#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/sound_driver.h"

using namespace anim_world;

namespace {

constexpr u16 kMusic = 300;

class AnimLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(true);
        InstallBalls();
    }
    // Both tests launch animations without running them to their end, so the leftover animation
    // state is cleared here before the next test.
    void TearDown() override
    {
        ClearBattleAnimationVars();
    }
};

// A battler's side comes from its position, not from its number. In the second case battler 0
// stands on the opponent's left with party index 1, so it must get the enemy party's second
// member, the diver, and not the player's slow one.
TEST_F(AnimLaunch, EachBattlersSpeciesComesFromThePartyOfItsOwnSide)
{
    // Player party: swift, slow; enemy party: flier, diver.
    struct Case
    {
        const char *name;
        u8 positions[4];
        u16 partyIndexes[4];
        // Expected captures, indexed by battler; 0 where the party index leads to no party member.
        u16 species[4];
    };
    const Case cases[] = {
        {"in position order",
         {B_POSITION_PLAYER_LEFT, B_POSITION_OPPONENT_LEFT, B_POSITION_PLAYER_RIGHT, B_POSITION_OPPONENT_RIGHT},
         {1, 0, 0, 1},
         {battle_world::kSlow, battle_world::kFlier, battle_world::kSwift, battle_world::kDiver}},
        {"battler 0 on the opponent's side",
         {B_POSITION_OPPONENT_LEFT, B_POSITION_PLAYER_LEFT, B_POSITION_OPPONENT_RIGHT, B_POSITION_PLAYER_RIGHT},
         {1, 0, 0, 1},
         {battle_world::kDiver, battle_world::kSwift, battle_world::kFlier, battle_world::kSlow}},
        {"an empty slot and one past the party",
         {B_POSITION_PLAYER_LEFT, B_POSITION_OPPONENT_LEFT, B_POSITION_PLAYER_RIGHT, B_POSITION_OPPONENT_RIGHT},
         {5, 1, PARTY_SIZE, 0},
         {0, battle_world::kDiver, 0, battle_world::kFlier}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerPositions[b] = c.positions[b];
            gBattlerPartyIndexes[b] = c.partyIndexes[b];
            // A stale marker, so that an expected 0 passes only if the launch wrote it.
            gAnimBattlerSpecies[b] = 0xBEEF;
        }
        LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            EXPECT_EQ(gAnimBattlerSpecies[b], c.species[b]) << (int)b;
    }
}

TEST_F(AnimLaunch, ExactlyTheQuietMovesHalveTheMusicAndOnlyAsMoves)
{
    // Song 300 borrows song 15's header to have something to play.
    gSongTable[kMusic] = {gSongTable[15].header, 0, 0};
    sq4SongNumStart(kMusic);
    orvane_test::SoundFrames(1);
    ASSERT_TRUE(IsBGMPlaying());
    for (u16 move = 0; move < ANIM_MOVES_COUNT; move++)
    {
        SCOPED_TRACE(move);
        // The ids are spelled out instead of read from gMovesWithQuietBGM, so a changed table
        // fails here.
        bool quiet = move == 47 || move == 195 || move == 320;
        // Back to full volume before each launch, or the halving from a quiet move would carry
        // over into the next check.
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
        LaunchBattleAnimation(gBattleAnims_Moves, move, TRUE);
        // The track holds a quarter of the player's volume: 256 gives 64, and the halved 128 gives
        // 32.
        EXPECT_EQ(gMPlayTrack_BGM[0].volX, quiet ? 128 >> 2 : 256 >> 2);
        // The same entry launched as another kind of animation keeps it.
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
        LaunchBattleAnimation(gBattleAnims_Moves, move, FALSE);
        EXPECT_EQ(gMPlayTrack_BGM[0].volX, 256 >> 2);
    }
    // The end marker follows directly after the three quiet moves.
    EXPECT_EQ(gMovesWithQuietBGM[3], 0xFFFF);
}

}   // namespace
