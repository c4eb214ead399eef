// The diploma through the scene harness: the version chosen by the caught
// index numbers, and A, taken only once the fanfare has ended, returning to
// the field.
#include <gtest/gtest.h>

#include <vector>

#include "diploma_support.h"
#include "frontend/diploma.h"
#include "frontend_support.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

namespace {

struct DiplomaProbe
{
    int frame = 0;
    int fadeInEnd = -1;   // the first frame without the fade from black; the fanfare starts
    bool fadeBegan = false;
    int exitFrame = -1;
};
DiplomaProbe sDiplomaProbe;

void CB1_DiplomaProbe()
{
    DiplomaProbe &p = sDiplomaProbe;
    if (p.frame == 0)
        sq4SoundInit();
    if (gPaletteFade.active)
        p.fadeBegan = true;
    else if (p.fadeBegan && p.fadeInEnd < 0)
        p.fadeInEnd = p.frame;
    // A pressed on every other frame.
    gMain.newKeys = (p.frame % 2 == 0) ? A_BUTTON : 0;
    gMain.heldKeys = gMain.newKeys;
    if (gMain.callback2 == CB2_ReturnToFieldFromDiploma && p.exitFrame < 0)
    {
        p.exitFrame = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

std::vector<orvane_test::SceneFrame> RunDiploma(int frames)
{
    sDiplomaProbe = DiplomaProbe{};
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_DiplomaProbe;
    scene.callback2 = CB2_ShowDiploma;
    scene.frames = frames;
    return orvane_test::RunScene(scene);
}

TEST(Diploma, TheNationalVersionNeedsEveryCountedNumberAndAReturnsAfterTheFanfare)
{
    struct Case
    {
        const char *name;
        std::vector<u16> missing;
        bool national;
        bool noneCaught = false;
    };
    const Case cases[] = {
        {"all caught", {}, true},
        {"the uncounted numbers missing", {151, 249, 250, 251, 385, 386}, true},
        {"150 missing", {150}, false},
        {"152 missing", {152}, false},
        {"248 missing", {248}, false},
        {"252 missing", {252}, false},
        {"384 missing", {384}, false},
        {"none caught", {}, false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        orvane_test::InstallDiplomaData();
        orvane_test::CatchAllBut(c.missing, c.noneCaught);
        std::vector<orvane_test::SceneFrame> shown = RunDiploma(250);
        ASSERT_GT(sDiplomaProbe.fadeInEnd, 0);
        ASSERT_GT(sDiplomaProbe.exitFrame, 0);
        // The second half of the wide map is the national version.
        int shownFrame = sDiplomaProbe.fadeInEnd + 1;
        EXPECT_EQ(shown[shownFrame].Reg(REG_OFFSET_BG1HOFS), c.national ? 256 : 0);
        EXPECT_EQ(shown[shownFrame].Color(0), orvane_test::kDiplomaColor);
        // A, pressed all along, counts only once the fanfare is over; then
        // the fade to black runs before the hand-over.
        int fanfareEnd = sDiplomaProbe.fadeInEnd + orvane_test::kDiplomaFanfareFrames;
        EXPECT_GT(sDiplomaProbe.exitFrame, fanfareEnd + 2);
        EXPECT_LE(sDiplomaProbe.exitFrame, fanfareEnd + 40);
    }
}

}   // namespace
