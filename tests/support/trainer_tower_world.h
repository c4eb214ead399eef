// Test content of the trainer tower: the four built-in floor sets (each
// floor's trainers and creatures told apart by their numbers), the header,
// the floor layouts, prizes, creature index tables, looks, colours and
// songs, the board texts and a small easy-chat vocabulary for the speeches.
#pragma once
#include <cstring>

#include "constants/characters.h"
#include "critter/critter_gfx.h"
#include "critter_world.h"
#include "game_text.h"
#include "item/easy_chat.h"
#include "pc_addr.h"
#include "script/trainer_tower.h"
#include "pc_asset.h"

namespace orvane_test::trainer_tower_world {

constexpr u8 kSetId = 7;
constexpr u8 kSetFloors = 8;
constexpr u16 kPrizeItem = 40;
constexpr u8 kPrizeIndex = 2;

// The facility classes of the floors' trainers: trainer t of every floor.
constexpr u8 kClasses[3] = {3, 4, 31};
constexpr u8 kUnknownClass = 99;   // in no look, colour or music table

// The personality of creature c of trainer t on floor f of kind k.
constexpr u32 PersonalityOf(int kind, int floor, int trainer, int critter)
{
    return (u32)(0x10000 * (kind + 1) + 0x1000 * floor + 0x100 * trainer + critter);
}

// The layout of floor f (0-7) for kind k.
constexpr u16 FloorLayout(int floor, int kind)
{
    return (u16)(400 + floor * 3 + kind);
}

// Easy-chat words: group 1 has word i with text "W" repeated 11 times for
// the long words (i < 6) and "W" for the short ones (i >= 6).
constexpr u16 kLongWord = (1 << 9) | 0;
constexpr u16 kShortWord = (1 << 9) | 6;
inline u8 sWordTexts[12][16];
PC_GAME_RECORD(sWordTexts);
inline EasyChatWordInfo sWordInfos[12];
PC_GAME_RECORD(sWordInfos);

inline TrainerTowerFloor *FloorObject(int kind, int floor)
{
    return const_cast<TrainerTowerFloor *>(gTrainerTowerFloors[kind][floor]);
}

inline void MakeFloor(TrainerTowerFloor &f, int kind, int floor, u8 challengeType)
{
    memset(&f, 0, sizeof(f));
    f.id = kSetId;
    f.floorIdx = (u8)(floor + 1);
    f.challengeType = challengeType;
    f.prize = kPrizeIndex;
    for (int t = 0; t < TRAINER_TOWER_FLOOR_TRAINERS; t++)
    {
        TrainerTowerTrainer &trainer = f.trainers[t];
        memset(trainer.name, EOS, sizeof(trainer.name));
        trainer.name[0] = (u8)(CHAR_A + t);
        trainer.name[1] = (u8)(CHAR_A + floor);
        trainer.facilityClass = kClasses[t];
        trainer.textColor = (u8)(t + 1);
        for (int w = 0; w < TRAINER_TOWER_SPEECH_WORDS; w++)
        {
            trainer.speechBefore[w] = kShortWord;
            trainer.speechWin[w] = (u16)(kShortWord + 1);
            trainer.speechLose[w] = (u16)(kShortWord + 2);
            trainer.speechAfter[w] = (u16)(kShortWord + 3);
        }
        for (int c = 0; c < TRAINER_TOWER_TRAINER_CRITTERS; c++)
        {
            BattleTowerCritter &critter = trainer.critters[c];
            critter.species = critter_world::kPlain;
            critter.level = 5;
            critter.personality = PersonalityOf(kind, floor, t, c);
            memset(critter.nickname, EOS, sizeof(critter.nickname));
        }
    }
}

inline void Install()
{
    gTrainerTowerLocalHeader = {kSetFloors, kSetId, 0, 0};
    const u8 mixedTypes[8] = {CHALLENGE_TYPE_SINGLE, CHALLENGE_TYPE_DOUBLE, CHALLENGE_TYPE_KNOCKOUT,
                              CHALLENGE_TYPE_DOUBLE, CHALLENGE_TYPE_SINGLE, CHALLENGE_TYPE_KNOCKOUT,
                              CHALLENGE_TYPE_DOUBLE, CHALLENGE_TYPE_KNOCKOUT};
    // The Mixed set borrows floors of the other sets; write those first.
    for (int kind = 0; kind < 3; kind++)
        for (int floor = 0; floor < 8; floor++)
            MakeFloor(*FloorObject(kind, floor), kind, floor, (u8)kind);
    for (int floor : {0, 1, 2, 4})
        MakeFloor(*FloorObject(3, floor), 3, floor, mixedTypes[floor]);
    for (int floor = 0; floor < 8; floor++)
        for (int kind = 0; kind < 3; kind++)
            sFloorLayouts[floor * 3 + kind] = FloorLayout(floor, kind);
    for (int i = 0; i < TRAINER_TOWER_PRIZE_COUNT; i++)
        sPrizeList[i] = (u16)(i == kPrizeIndex ? kPrizeItem : 0);
    // Row r picks creatures r % 6 and (r + 1) % 6; knockout trainer t
    // creature (r + t) % 6.
    for (int r = 0; r < 8; r++)
    {
        sSingleBattleChallengeCritterIdxs[r * 2] = (u8)(r % 6);
        sSingleBattleChallengeCritterIdxs[r * 2 + 1] = (u8)((r + 1) % 6);
        sDoubleBattleChallengeCritterIdxs[r * 2] = (u8)(r % 6);
        sDoubleBattleChallengeCritterIdxs[r * 2 + 1] = (u8)((r + 1) % 6);
        for (int t = 0; t < 3; t++)
            sKnockoutChallengeCritterIdxs[r * 3 + t] = (u8)((r + t) % 6);
    }
    // Rows never matched hold class 0xFF.
    memset(sSingleBattleTrainerInfo, 0xFF, sizeof(sSingleBattleTrainerInfo));
    memset(sDoubleBattleTrainerInfo, 0xFF, sizeof(sDoubleBattleTrainerInfo));
    memset(sTrainerEncounterMusicLUT, 0xFF, sizeof(sTrainerEncounterMusicLUT));
    sSingleBattleTrainerInfo[0] = {28, 3, 1};
    sSingleBattleTrainerInfo[1] = {56, 4, 0};
    sSingleBattleTrainerInfo[2] = {37, 6, 1};
    sSingleBattleTrainerInfo[3] = {40, 4, 1};   // a later match is not taken
    sDoubleBattleTrainerInfo[0] = {29, 23, 31, 1, 1};
    sDoubleBattleTrainerInfo[1] = {17, 17, 52, 1, 1};
    sDoubleBattleTrainerInfo[2] = {29, 25, 3, 1, 0};
    // Facility class c is trainer class c + 100.
    for (int c = 0; c < FACILITY_CLASSES_COUNT; c++)
        gFacilityClassToTrainerClass[c] = (u8)(c + 100);
    sTrainerEncounterMusicLUT[0] = {103, 1};    // class 3
    sTrainerEncounterMusicLUT[1] = {104, 20};   // class 4: a song index past its table
    for (int m = 0; m < TRAINER_TOWER_MUSIC_COUNT; m++)
        sTrainerTowerEncounterMusic[m] = (u16)(300 + m);
    // The vocabulary.
    for (int i = 0; i < 12; i++)
    {
        memset(sWordTexts[i], EOS, sizeof(sWordTexts[i]));
        int length = i < 6 ? 11 : 1;
        for (int c = 0; c < length; c++)
            sWordTexts[i][c] = (u8)(CHAR_A + i);
        sWordInfos[i] = {PcAddrOf(sWordTexts[i]), i, 1};
    }
    sEasyChatGroups[1] = {PcAddrOf(sWordInfos), 12, 12};
    std::vector<u8> marks = Text("???");
    memcpy(gText_ThreeQuestionMarks, marks.data(), marks.size());
    // A time as "minutes:seconds.hundredths".
    std::vector<u8> time = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1, CHAR_COLON, PLACEHOLDER_BEGIN,
                                  PLACEHOLDER_ID_STRING_VAR_2, CHAR_PERIOD, PLACEHOLDER_BEGIN,
                                  PLACEHOLDER_ID_STRING_VAR_3}});
    memcpy(gText_XMinYZSec, time.data(), time.size());
}

inline void Remove()
{
    for (int kind = 0; kind < 4; kind++)
        for (int floor = 0; floor < 8; floor++)
            memset(FloorObject(kind, floor), 0, sizeof(TrainerTowerFloor));
    memset(&gTrainerTowerLocalHeader, 0, sizeof(gTrainerTowerLocalHeader));
    memset(sFloorLayouts, 0, sizeof(sFloorLayouts));
    memset(sPrizeList, 0, sizeof(sPrizeList));
    memset(sSingleBattleChallengeCritterIdxs, 0, sizeof(sSingleBattleChallengeCritterIdxs));
    memset(sDoubleBattleChallengeCritterIdxs, 0, sizeof(sDoubleBattleChallengeCritterIdxs));
    memset(sKnockoutChallengeCritterIdxs, 0, sizeof(sKnockoutChallengeCritterIdxs));
    memset(sSingleBattleTrainerInfo, 0, sizeof(sSingleBattleTrainerInfo));
    memset(sDoubleBattleTrainerInfo, 0, sizeof(sDoubleBattleTrainerInfo));
    memset(sTrainerEncounterMusicLUT, 0, sizeof(sTrainerEncounterMusicLUT));
    memset(sTrainerTowerEncounterMusic, 0, sizeof(sTrainerTowerEncounterMusic));
    memset(gFacilityClassToTrainerClass, 0, sizeof(gFacilityClassToTrainerClass));
    memset(sEasyChatGroups, 0, sizeof(sEasyChatGroups));
    memset(gText_ThreeQuestionMarks, 0, sizeof(gText_ThreeQuestionMarks));
    memset(gText_XMinYZSec, 0, sizeof(gText_XMinYZSec));
}

}   // namespace orvane_test::trainer_tower_world
