// The stored window placement fitted to the screen it opens on.
#include <gtest/gtest.h>

#include "core/shell/uWindowPlace.h"

namespace nolk {
namespace {

// Row: case name, the stored bounds as left, top, width and height, the free area of the target
// screen, the frame margins, and the bounds expected back.
struct FitCase {
    const char* name;
    TWindowBounds stored;
    TWindowBounds screen;
    TFrameMargins frame;
    TWindowBounds fitted;
};

class FitToScreenTest : public ::testing::TestWithParam<FitCase> {};

// Width and height are cut down to the free area, then the window is moved inside it. For example,
// 700 + 400 passes the 800 edge, so left becomes 800 - 400 = 400, and a negative top becomes 0.
// The margins take their room out of the area: 800 - 4 - 4 = 792 wide and 600 - 30 - 4 = 566 high,
// placed at 4, 30.
TEST_P(FitToScreenTest, KeepsTheWindowWithinTheFreeArea) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitToScreen(c.stored, c.screen, c.frame), c.fitted);
}

// 1600 x 1000 at scale 1.5 is 1067 x 667; the bounds stored at scale 1 are 1300 x 850 at 150, 75.
INSTANTIATE_TEST_SUITE_P(
    Table, FitToScreenTest,
    ::testing::Values(
        FitCase{"FitsAlready", {150, 75, 1300, 850}, {0, 0, 1600, 1000}, {}, {150, 75, 1300, 850}},
        FitCase{
            "LargerAtAnotherScale", {150, 75, 1300, 850}, {0, 0, 1067, 667}, {}, {0, 0, 1067, 667}},
        FitCase{"MovedBackFromTheRight",
                {700, 500, 400, 300},
                {0, 0, 800, 600},
                {},
                {400, 300, 400, 300}},
        FitCase{"MovedBackFromAbove", {-50, -20, 400, 300}, {0, 0, 800, 600}, {}, {0, 0, 400, 300}},
        FitCase{
            "SecondScreen", {1700, 50, 900, 700}, {1600, 0, 1024, 768}, {}, {1700, 50, 900, 700}},
        FitCase{"OnlyTheFreeArea", {0, 0, 800, 600}, {0, 32, 800, 568}, {}, {0, 32, 800, 568}},
        FitCase{
            "FrameCounts", {0, 0, 800, 600}, {0, 0, 800, 600}, {4, 30, 4, 4}, {4, 30, 792, 566}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace nolk
