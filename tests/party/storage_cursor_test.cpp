// The storage cursor: glides frame by frame with their wraps and flips, the
// single-creature moves on the records, the release check, the carried
// creature's record across screens and the displayed creature's text lines.
#include <gtest/gtest.h>

#include "gfx/string_util.h"
#include "storage_support.h"

namespace {

using namespace storage_world;

// Drives the cursor functions directly, without key presses, and checks the results in gStorage,
// the sprite fields and the party and box records. A glide has two steps: SetCursorPosition sets
// the target, then UpdateCursorPos is called until it returns false. Moves on records depend on
// where sCursorArea and sCursorPosition point and on sIsCritterBeingMoved, so many tests write
// these variables by hand before the call under test.
class StorageCursorTest : public orvane_test::StorageTest
{
protected:
    // The base SetUp has to run first, because the two creatures are added to the state it
    // prepares. The tests rely on a party of exactly two. Two table tests call this again for each
    // case to start from that party.
    void SetUp() override
    {
        StorageTest::SetUp();
        PutInParty(0);
        PutInParty(1);
    }

    static void OpenMoving()
    {
        OpenScreen(OPTION_MOVE_CRITTERS);
    }

    // Glides from where the cursor is; the hand's place after each frame.
    static std::vector<std::pair<s16, s16>> Glide(u8 area, u8 position)
    {
        // The wrap and flip fields of gStorage must be set before this call when a glide needs
        // them. The loop records a place only after a call that returned true, so the length of
        // the path is the number of frames the glide took.
        SetCursorPosition(area, position);
        std::vector<std::pair<s16, s16>> path;
        while (UpdateCursorPos())
            path.push_back({gStorage->cursorSprite->x, gStorage->cursorSprite->y});
        return path;
    }

    static void PutCursor(u8 area, s8 position)
    {
        // The target is written as the current place before the glide starts, so a caller can jump
        // to any area without setting up wraps or flips. The glide is then run to its end, so the
        // next step finds the hand at rest.
        sCursorArea = area;
        sCursorPosition = position;
        s16 x = 0, y = 0;
        SetCursorPosition(area, (u8)position);
        while (UpdateCursorPos())
            ;
        (void)x;
        (void)y;
    }
};

TEST_F(StorageCursorTest, NeighboursGlideInSixFrames)
{
    OpenMoving();
    ASSERT_NE(gStorage->cursorSprite, nullptr);
    auto path = Glide(CURSOR_AREA_IN_BOX, 1);
    // The hand stands at x 100 + 24 * column and y 32 + 24 * row. From position 0 to position 1
    // that is 24 pixels in six frames, 4 a frame: 104 up to 124. Position 7 is column 1 of row 1,
    // so the second glide ends at 124, 56.
    const std::vector<std::pair<s16, s16>> expected = {{104, 32}, {108, 32}, {112, 32}, {116, 32}, {120, 32}, {124, 32}};
    EXPECT_EQ(path, expected);
    EXPECT_EQ(sCursorPosition, 1);
    path = Glide(CURSOR_AREA_IN_BOX, 7);
    EXPECT_EQ(path.size(), 6u);
    EXPECT_EQ(path.back(), (std::pair<s16, s16>{124, 56}));
}

// Column 0 to 5 wraps: the hand keeps going left, leaves the band at x 64
// and comes back in from 256.
TEST_F(StorageCursorTest, AWrapGoesOnThroughTheBandsEdges)
{
    OpenMoving();
    gStorage->cursorHorizontalWrap = -1;
    auto path = Glide(CURSOR_AREA_IN_BOX, 5);
    std::vector<s16> xs;
    for (auto &p : path)
        xs.push_back(p.first);
    // Twelve frames of 6 pixels: 36 from x 100 to the left edge at 64, then 36 from 256 to column
    // 5 at 220. The step past the edge keeps its remainder: 64 - 6 = 58 is 6 beyond the edge, so
    // the hand shows at 256 - 6 = 250.
    const std::vector<s16> expected = {94, 88, 82, 76, 70, 64, 250, 244, 238, 232, 226, 220};
    EXPECT_EQ(xs, expected);
    gStorage->cursorHorizontalWrap = 1;
    path = Glide(CURSOR_AREA_IN_BOX, 0);
    xs.clear();
    for (auto &p : path)
        xs.push_back(p.first);
    // The same rule mirrored. The hand may stand on 256 itself; the next step would be 262, which
    // is 6 too far and becomes 64 + 6 = 70.
    const std::vector<s16> back = {226, 232, 238, 244, 250, 256, 70, 76, 82, 88, 94, 100};
    EXPECT_EQ(xs, back);
}

// Onto the buttons from the bottom row: twelve frames down through the
// bottom edge, flipping half-way; back up flips again half-way.
TEST_F(StorageCursorTest, TheHandFlipsHalfWayOntoAndOffTheButtons)
{
    OpenMoving();
    // Position 26 is column 2 of row 4, the bottom row, since 26 = 4 * 6 + 2.
    PutCursor(CURSOR_AREA_IN_BOX, 26);
    gStorage->cursorVerticalWrap = 1;
    gStorage->cursorFlipTimer = 1;
    SetCursorPosition(CURSOR_AREA_BUTTONS, 0);
    std::vector<bool> flips;
    std::vector<s16> ys;
    while (UpdateCursorPos())
    {
        flips.push_back(gStorage->cursorSprite->vFlip);
        ys.push_back(gStorage->cursorSprite->y);
    }
    ASSERT_EQ(flips.size(), 12u);
    // Index 5 is the sixth frame, so five frames show the old flip and seven the new one.
    for (size_t i = 0; i < flips.size(); i++)
        EXPECT_EQ(flips[i], i >= 5) << i;
    EXPECT_GT(ys[6], 170);   // still going down
    EXPECT_LT(ys[7], 0);     // in again from the top
    EXPECT_EQ(ys.back(), 14);
    EXPECT_EQ(gStorage->cursorSprite->x, 120);
    EXPECT_EQ(sCursorArea, CURSOR_AREA_BUTTONS);

    gStorage->cursorVerticalWrap = -1;
    gStorage->cursorFlipTimer = 1;
    SetCursorPosition(CURSOR_AREA_IN_BOX, 24);
    int frames = 0;
    while (UpdateCursorPos())
    {
        frames++;
        // The counter has already been raised here, so frames 1 to 5 are still flipped and frame 6
        // is the first upright one. That is the same sixth frame as on the way down.
        EXPECT_EQ(gStorage->cursorSprite->vFlip, frames < 6) << frames;
    }
    EXPECT_EQ(frames, 12);
}

// Into the party the hand goes to slot 0, or with a creature to the first
// free slot, slot 5 at most; a flipped hand flips back on the way.
TEST_F(StorageCursorTest, CarryingIntoThePartyLandsOnTheFirstFreeSlot)
{
    struct Case
    {
        u8 partySize;
        bool carrying;
        u8 slot;
    };
    // The carrying cases cover the cap: with two creatures the first free slot is 2, with five it
    // is 5, and with six there is no free slot, so the hand stops at 5 instead of 6. Without a
    // creature in the hand the party size does not matter.
    const Case cases[] = {{2, false, 0}, {2, true, 2}, {5, true, 5}, {6, true, 5}};
    for (const Case &c : cases)
    {
        // Puts slots 0 and 1 back before the loop fills the party up to the size of the case.
        SetUp();
        for (u8 i = 2; i < c.partySize; i++)
            PutInParty(i);
        OpenMoving();
        sIsCritterBeingMoved = c.carrying;
        // The hand starts flipped, as it is on the buttons, so the check after the glide can see
        // it turn back.
        gStorage->cursorSprite->vFlip = TRUE;
        SetCursorInParty();
        EXPECT_EQ(gStorage->newCursorPosition, c.slot);
        int frames = 0;
        while (UpdateCursorPos())
            frames++;
        EXPECT_EQ(frames, 6);
        EXPECT_FALSE(gStorage->cursorSprite->vFlip);
        EXPECT_EQ(sCursorArea, CURSOR_AREA_IN_PARTY);
        EXPECT_EQ(sCursorPosition, c.slot);
        // This flag is not part of gStorage, so it is cleared by hand to keep a pretended carry
        // out of whatever runs next.
        sIsCritterBeingMoved = FALSE;
    }
}

// With no sprite left for the hand every call still works on positions.
TEST_F(StorageCursorTest, WithoutSpritesTheCursorStillMoves)
{
    OpenMoving();
    // Both sprites are destroyed before the table is filled, so the dummies take their places too
    // and CreateCursorSprites finds no room for either. The loop ends when CreateSprite returns
    // MAX_SPRITES, its answer for a full table.
    DestroySprite(gStorage->cursorSprite);
    DestroySprite(gStorage->cursorShadowSprite);
    while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) < MAX_SPRITES)
        ;
    CreateCursorSprites();
    EXPECT_EQ(gStorage->cursorSprite, nullptr);
    EXPECT_EQ(gStorage->cursorShadowSprite, nullptr);
    PutCursor(CURSOR_AREA_IN_BOX, 3);
    EXPECT_EQ(sCursorPosition, 3);
    sCursorArea = CURSOR_AREA_IN_PARTY;
    sCursorPosition = 1;
    InitCritterPlaceChange(CHANGE_GRAB);
    int frames = 0;
    // The limit of 100 turns a place change that never finishes into a failed count instead of a
    // hanging test.
    while (DoCritterPlaceChange() && frames < 100)
        frames++;
    EXPECT_EQ(frames, 19);   // open, 8 down, grab, 8 up, done
    EXPECT_TRUE(IsCritterBeingMoved());
    sIsCritterBeingMoved = FALSE;
}

// A grab takes the creature into the hand; placing it into a box refills
// its PP; placing into the party keeps the whole record.
TEST_F(StorageCursorTest, ACreaturePlacedInABoxComesBackWithFullPP)
{
    OpenMoving();
    GiveMoveToCritter(&gPlayerParty[1], critter_world::kMoveTackle);
    u8 full = (u8)GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PP1, nullptr);
    // A full value of 0 would make the later comparison pass without any refill, so the test stops
    // here in that case.
    ASSERT_GT(full, 0);
    u8 zero = 0;
    // With the PP at 0 in the party record, the full value read from the box later can only come
    // from the placing.
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_PP1, &zero);
    sCursorArea = CURSOR_AREA_IN_PARTY;
    sCursorPosition = 1;
    MoveCritter();
    EXPECT_TRUE(IsCritterBeingMoved());
    EXPECT_EQ(GetMovingCritterOriginalBoxId(), BOX_ID_PARTY);
    // A grab empties the slot at once, so from here until the placing the creature exists in the
    // hand only.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
    sCursorArea = CURSOR_AREA_IN_BOX;
    sCursorPosition = 9;
    PlaceCritter();
    EXPECT_FALSE(IsCritterBeingMoved());
    EXPECT_EQ(GetBoxCritterDataAt(0, 9, CRITTER_FIELD_PP1), full);

    // From the box into the party: the record made a party record.
    MoveCritter();
    EXPECT_EQ(GetMovingCritterOriginalBoxId(), 0);
    EXPECT_EQ(GetBoxCritterDataAt(0, 9, CRITTER_FIELD_SPECIES), 0u);
    sCursorArea = CURSOR_AREA_IN_PARTY;
    sCursorPosition = 1;
    PlaceCritter();
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), critter_world::kPlain);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_LEVEL, nullptr), 10u);
}

// A shift puts the carried creature down and takes up the one that was there.
TEST_F(StorageCursorTest, AShiftExchangesTheCreatures)
{
    OpenMoving();
    PutInBox(0, 0, critter_world::kPlain);
    PutInBox(0, 1, critter_world::kTarget);
    // The personality values identify the two records, so the test can follow which one ends up
    // where.
    u32 first = GetBoxCritterDataAt(0, 0, CRITTER_FIELD_PERSONALITY);
    u32 second = GetBoxCritterDataAt(0, 1, CRITTER_FIELD_PERSONALITY);
    PutCursor(CURSOR_AREA_IN_BOX, 0);
    MoveCritter();
    PutCursor(CURSOR_AREA_IN_BOX, 1);
    InitCritterPlaceChange(CHANGE_SHIFT);
    while (DoCritterPlaceChange())
        ;
    EXPECT_EQ(GetBoxCritterDataAt(0, 1, CRITTER_FIELD_PERSONALITY), first);
    EXPECT_EQ(GetCritterData3(&gStorage->movingCritter, CRITTER_FIELD_PERSONALITY, nullptr), second);
    EXPECT_EQ(gStorage->displayCritterSpecies, critter_world::kTarget);
    EXPECT_EQ(GetMovingCritterOriginalBoxId(), 0);
    // The origin follows the creature now in the hand: it was taken from position 1, so position
    // 0, where the first grab happened, is forgotten and stays empty.
    EXPECT_EQ(sMovingCritterOrigBoxPos, 1);
    EXPECT_EQ(GetBoxCritterDataAt(0, 0, CRITTER_FIELD_SPECIES), 0u);
    EXPECT_TRUE(IsCritterBeingMoved());
    sIsCritterBeingMoved = FALSE;
}

// The deposit takes the first free position of the chosen box and fails on
// a full one without touching the party.
TEST_F(StorageCursorTest, DepositIntoAFullBoxFails)
{
    OpenScreen(OPTION_DEPOSIT);
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
        PutInBox(2, p, critter_world::kPlain);
    // With position 0 of box 3 taken, the deposit has to skip it and land on position 1.
    PutInBox(3, 0, critter_world::kPlain);
    u32 personality = GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PERSONALITY, nullptr);
    sCursorArea = CURSOR_AREA_IN_PARTY;
    sCursorPosition = 1;
    EXPECT_FALSE(TryStorePartyCritterInBox(2));
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PERSONALITY, nullptr), personality);
    EXPECT_TRUE(TryStorePartyCritterInBox(3));
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
    EXPECT_EQ(GetBoxCritterDataAt(3, 1, CRITTER_FIELD_PERSONALITY), personality);
    EXPECT_FALSE(IsCritterBeingMoved());
}

// One setup for the release check: a target under the cursor, perhaps one other creature that
// knows Surf, and the expected verdict with the number of calls it takes.
struct ReleaseCase
{
    const char *name;
    bool targetKnowsSurf;
    bool targetInBox;   // at box 0 position 0, else party slot 0
    s8 otherBox;        // another Surf knower: -1 none, 14 the party (slot 1), else a box
    // Not used when otherBox is -1.
    u8 otherPos;
    // Calls to RunCanReleaseCritter that answer undetermined before the one that gives the
    // verdict.
    int undecidedCalls;
    s8 status;
};

// The party takes one call and the boxes five positions a call: 14 boxes * 30 positions / 5 = 84,
// so a full search is 1 + 84. A find is reported by the following call. A knower at box 0 position
// 4 is met in the second call and allowed in the third, which makes 2 undecided calls; position 5
// falls in the next group of five and makes it 3.
const ReleaseCase kReleases[] = {
    {"KnowingNeitherIsAllowedAtOnce", false, false, -1, 0, 0, RELEASE_CRITTER_ALLOWED},
    {"TheOnlyOneIsRefused", true, false, -1, 0, 1 + 84, RELEASE_CRITTER_NOT_ALLOWED},
    {"ItsOwnBoxPositionDoesNotCount", true, true, -1, 0, 1 + 84, RELEASE_CRITTER_NOT_ALLOWED},
    {"AnotherInThePartyAllows", true, false, 14, 1, 1, RELEASE_CRITTER_ALLOWED},
    {"FivePositionsACall", true, false, 0, 4, 2, RELEASE_CRITTER_ALLOWED},
    {"TheSixthNeedsASecondCall", true, false, 0, 5, 3, RELEASE_CRITTER_ALLOWED},
    {"TheLastPositionScannedStillAllows", true, false, 13, 29, 1 + 84, RELEASE_CRITTER_ALLOWED},
};

class StorageRelease : public StorageCursorTest, public testing::WithParamInterface<ReleaseCase>
{
};

TEST_P(StorageRelease, OnlyTheLastKnowerOfTheMoveStays)
{
    const ReleaseCase &c = GetParam();
    OpenMoving();
    if (c.targetInBox)
    {
        PutInBox(0, 0, critter_world::kPlain);
        if (c.targetKnowsSurf)
            GiveMoveToBoxCritter(GetBoxedCritterPtr(0, 0), kSurf);
        sCursorArea = CURSOR_AREA_IN_BOX;
    }
    else
    {
        if (c.targetKnowsSurf)
            GiveMoveToCritter(&gPlayerParty[0], kSurf);
        sCursorArea = CURSOR_AREA_IN_PARTY;
    }
    sCursorPosition = 0;
    // The party's id is 14, which is also at least 0, so it must be tested before the box branch;
    // otherwise the party would be handled as a box.
    if (c.otherBox == BOX_ID_PARTY)
        GiveMoveToCritter(&gPlayerParty[c.otherPos], kSurf);
    else if (c.otherBox >= 0)
    {
        PutInBox((u8)c.otherBox, c.otherPos, critter_world::kPlain);
        GiveMoveToBoxCritter(GetBoxedCritterPtr((u8)c.otherBox, c.otherPos), kSurf);
    }
    // The check starts only after the cursor and the records are in place, because they decide
    // which creature is the target and who else knows the move.
    InitCanReleaseCritterVars();
    int calls = 0;
    s8 status;
    // The longest case needs 85 undecided calls, so the limit of 1000 is reached only by a check
    // that never decides.
    while ((status = RunCanReleaseCritter()) == RELEASE_CRITTER_UNDETERMINED && calls < 1000)
        calls++;
    EXPECT_EQ(calls, c.undecidedCalls);
    EXPECT_EQ(status, c.status);
}

// The name field becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Party, StorageRelease, testing::ValuesIn(kReleases),
                         [](const testing::TestParamInfo<ReleaseCase> &info) { return info.param.name; });

// Releasing clears the position and shows it empty; a carried creature is
// just dropped.
TEST_F(StorageCursorTest, ReleasingEmptiesThePosition)
{
    OpenMoving();
    PutInBox(0, 4, critter_world::kPlain);
    PutCursor(CURSOR_AREA_IN_BOX, 4);
    ASSERT_EQ(gStorage->displayCritterSpecies, critter_world::kPlain);
    InitReleaseCritter();
    EXPECT_EQ(memcmp(gStorage->releaseCritterName, gStorage->displayCritterNickname, 11), 0);
    EXPECT_FALSE(TryHideReleaseCritter());
    ReleaseCritter();
    EXPECT_EQ(GetBoxCritterDataAt(0, 4, CRITTER_FIELD_SPECIES), 0u);
    EXPECT_EQ(gStorage->displayCritterSpecies, 0);
    EXPECT_TRUE(gStorage->setMosaic);

    sCursorArea = CURSOR_AREA_IN_PARTY;
    sCursorPosition = 1;
    MoveCritter();
    PutCursor(CURSOR_AREA_IN_BOX, 4);
    // The hand is over an empty box position now, away from the slot the creature came from.
    // Dropping it must not write it back to the party, which the last check confirms.
    ReleaseCritter();
    EXPECT_FALSE(IsCritterBeingMoved());
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
}

// The carried record's party part comes back only for a creature from the
// party; otherwise only the 80 stored bytes.
TEST_F(StorageCursorTest, TheCarriedRecordsPartyPartOnlyComesBackFromTheParty)
{
    OpenMoving();
    for (u8 origin : {(u8)BOX_ID_PARTY, (u8)3})
    {
        sIsCritterBeingMoved = TRUE;
        sMovingCritterOrigBoxId = origin;
        // The two records get different fill bytes, so each byte checked below tells whether it
        // was copied. Bytes 0 and 79 are the ends of the stored part, 80 and 99 the ends of the
        // party part.
        memset(&sCritterBeingCarried, 0x5A, sizeof(Critter));
        memset(&gStorage->movingCritter, 0, sizeof(Critter));
        LoadSavedMovingCritter();
        const u8 *bytes = (const u8 *)&gStorage->movingCritter;
        EXPECT_EQ(bytes[0], 0x5A);
        EXPECT_EQ(bytes[79], 0x5A);
        EXPECT_EQ(bytes[80], origin == BOX_ID_PARTY ? 0x5A : 0) << (int)origin;
        EXPECT_EQ(bytes[99], origin == BOX_ID_PARTY ? 0x5A : 0) << (int)origin;
    }
    sIsCritterBeingMoved = FALSE;
}

// The summary screen's list: the carried creature alone, the party, or the
// current box in box mode.
TEST_F(StorageCursorTest, TheSummaryShowsTheListUnderTheHand)
{
    OpenMoving();
    SetCurrentBox(5);
    PutCursor(CURSOR_AREA_IN_BOX, 8);
    InitSummaryScreenData();
    // The list starts at position 0 of the current box, not at the creature under the hand; the
    // hand's place is passed separately as the index 8. The last index is the count less one: 29
    // for a box, 1 for this party of two.
    EXPECT_EQ(gStorage->summaryCritterPtr, GetBoxedCritterPtr(5, 0));
    EXPECT_EQ(gStorage->summaryCursorPos, 8);
    EXPECT_EQ(gStorage->summaryLastIndex, 29);
    EXPECT_EQ(gStorage->summaryScreenMode, CRSS_MODE_BOX);
    PutCursor(CURSOR_AREA_IN_PARTY, 1);
    InitSummaryScreenData();
    EXPECT_EQ(gStorage->summaryCritterPtr, gPlayerParty);
    EXPECT_EQ(gStorage->summaryCursorPos, 1);
    EXPECT_EQ(gStorage->summaryLastIndex, 1);
    EXPECT_EQ(gStorage->summaryScreenMode, CRSS_MODE_NORMAL);
    MoveCritter();
    InitSummaryScreenData();
    // While a creature is carried it takes precedence over the area the hand is in. The list
    // points at sCritterBeingCarried, a copy outside gStorage, which must match the record in the
    // hand byte for byte. LoadSavedMovingCritter reads the same copy back.
    EXPECT_EQ(gStorage->summaryCritterPtr, &sCritterBeingCarried);
    EXPECT_EQ(gStorage->summaryLastIndex, 0);
    EXPECT_EQ(memcmp(&sCritterBeingCarried, &gStorage->movingCritter, sizeof(Critter)), 0);
    sIsCritterBeingMoved = FALSE;
}

// Collects a display line up to and including its end mark. The size limit keeps a line without an
// end mark from being read past its buffer; such a line comes back without EOS and so fails the
// comparison.
std::vector<u8> Line(const u8 *line)
{
    std::vector<u8> out;
    for (int i = 0; i < STORAGE_DISPLAY_LINE_SIZE; i++)
    {
        out.push_back(line[i]);
        if (line[i] == EOS)
            break;
    }
    return out;
}

// The panel's four lines with their control bytes, by gender, for eggs and
// for nothing shown.
TEST_F(StorageCursorTest, TheDisplayedLinesCarryTheirControlBytes)
{
    OpenMoving();
    const std::vector<u8> fill8 = {0, 0, 0, 0, 0, 0, 0, 0, EOS};
    struct Case
    {
        const char *name;
        u16 species;
        u32 personality;
        std::vector<u8> gender;   // c1 c2 c3 g
    };
    // The first two cases share a species and differ only in personality, so the personality alone
    // picks the sign. The third has 0 in place of a sign, and its other three bytes are the ones
    // that follow the sign in all cases.
    const Case cases[] = {
        {"male", critter_world::kPlain, 0xFF, {0x04, 0x01, 0x05, 0xB5}},
        {"female", critter_world::kPlain, 0x00, {0x06, 0x01, 0x07, 0xB6}},
        {"neither sign", 29, 0x00, {0x02, 0x01, 0x03, 0x00}},
    };
    for (const Case &c : cases)
    {
        CreateBoxCritter(GetBoxedCritterPtr(0, 2), c.species, 7, 0, TRUE, c.personality, OT_ID_PLAYER_ID, 0);
        u16 item = critter_world::kItemPotion;
        SetBoxCritterDataAt(0, 2, CRITTER_FIELD_HELD_ITEM, &item);
        // A box record is given to the panel here, so the expected level is worked out from its
        // experience.
        u8 level = GetLevelFromBoxCritterExp(GetBoxedCritterPtr(0, 2));
        SetDisplayCritterData(GetBoxedCritterPtr(0, 2), MODE_BOX);
        // The expected line is built in order: the prefix, the gender bytes of the case, a part
        // common to all cases, the level's digits, a zero and the end mark. The digits are left
        // aligned without padding, so the line's length varies with the level.
        std::vector<u8> expected = {0xFC, 0x04};
        expected.insert(expected.end(), c.gender.begin(), c.gender.end());
        for (u8 b : {0xFC, 0x04, 0x02, 0x01, 0x03, 0x00, 0xF9, 0x00})
            expected.push_back(b);
        // Room for three digits and the end mark.
        u8 digits[4];
        ConvertIntToDecimalStringN(digits, level, STR_CONV_MODE_LEFT_ALIGN, 3);
        for (u8 *d = digits; *d != EOS; d++)
            expected.push_back(*d);
        expected.push_back(0x00);
        expected.push_back(EOS);
        EXPECT_EQ(Line(gStorage->displayCritterTexts[2]), expected) << c.name;
        EXPECT_EQ(gStorage->displayCritterTexts[1][0], 0xBA) << c.name;
        EXPECT_EQ(gStorage->displayCritterItemId, item);
        std::vector<u8> itemLine = Line(gStorage->displayCritterTexts[3]);
        EXPECT_GE(itemLine.size(), 9u) << c.name;   // filled to 8 at least
    }

    PutInBox(0, 3, critter_world::kPlain, true);
    SetDisplayCritterData(GetBoxedCritterPtr(0, 3), MODE_BOX);
    EXPECT_TRUE(gStorage->displayCritterIsEgg);
    std::vector<u8> egg = orvane_test::Text("EGG");
    // The end mark comes off so that the padding can go before it: three letters, five zeros, then
    // EOS again.
    egg.pop_back();
    while (egg.size() < 8)
        egg.push_back(0);
    egg.push_back(EOS);
    EXPECT_EQ(Line(gStorage->displayCritterTexts[0]), egg);
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(Line(gStorage->displayCritterTexts[i]), fill8) << i;

    SetDisplayCritterData(nullptr, MODE_MOVE);
    EXPECT_EQ(gStorage->displayCritterSpecies, 0);
    // With nothing to show, the nickname is five zeros long, unlike the four lines, which are
    // filled to eight.
    EXPECT_EQ(Line(gStorage->displayCritterNickname), (std::vector<u8>{0, 0, 0, 0, 0, EOS}));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Line(gStorage->displayCritterTexts[i]), fill8) << i;
}

// Markings go to the creature under the hand, or the carried one.
TEST_F(StorageCursorTest, MarkingsGoWhereTheHandIs)
{
    OpenMoving();
    PutInBox(0, 6, critter_world::kPlain);
    PutCursor(CURSOR_AREA_IN_BOX, 6);
    SetCritterMarkings(0x5);
    EXPECT_EQ(GetBoxCritterDataAt(0, 6, CRITTER_FIELD_MARKINGS), 0x5u);
    PutCursor(CURSOR_AREA_IN_PARTY, 1);
    SetCritterMarkings(0x3);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_MARKINGS, nullptr), 0x3u);
    MoveCritter();
    // The hand has not moved since the grab, so only the carry decides that the markings go to the
    // record in the hand instead of party slot 1.
    SetCritterMarkings(0x8);
    EXPECT_EQ(GetCritterData3(&gStorage->movingCritter, CRITTER_FIELD_MARKINGS, nullptr), 0x8u);
    EXPECT_EQ(gStorage->displayCritterMarkings, 0x8);
    sIsCritterBeingMoved = FALSE;
}

// A shift into the party needs a creature able to battle to stay there.
TEST_F(StorageCursorTest, ShiftingIntoThePartyKeepsOneAbleToBattle)
{
    struct Case
    {
        bool carrying;
        bool otherAble;
        bool carriedEgg;
        bool shift;
    };
    // A shift needs a creature in the hand, and then one of two things: another party member able
    // to battle, or a carried creature that is not an egg. The last case has neither and is
    // refused.
    const Case cases[] = {
        {false, true, false, false},
        {true, true, true, true},
        {true, false, false, true},
        {true, false, true, false},
    };
    for (const Case &c : cases)
    {
        SetUp();
        // The hand is on slot 0, the creature that would leave, so emptying slot 1 leaves nobody
        // else in the party able to battle.
        if (!c.otherAble)
            ZeroCritterData(&gPlayerParty[1]);
        OpenMoving();
        sCursorArea = CURSOR_AREA_IN_PARTY;
        sCursorPosition = 0;
        sIsCritterBeingMoved = c.carrying;
        // The carried record is a copy of a healthy party creature in every case; whether it
        // counts as an egg is set through displayCritterIsEgg instead.
        gStorage->movingCritter = gPlayerParty[0];
        gStorage->displayCritterIsEgg = c.carriedEgg;
        EXPECT_EQ(CanShiftCritter(), c.shift);
        sIsCritterBeingMoved = FALSE;
    }
}

}   // namespace
