#include "system/WndGx/Ui/UiClrInterpolator.h"

#include <gtest/gtest.h>

namespace UiClrInterpolator_test {

namespace {

float Red(const UiColorInterp& fade, float at)
{
    return fade.Calculate(at).x;
}

}  // namespace

TEST(UiColorInterp, SetColorsFadesLinearlyToTheNewColour)
{
    UiColorInterp fade;
    fade.SetColor(0xFF000000);
    fade.time = 0.3f;
    fade.SetColors(0xFFFFFFFF);
    EXPECT_EQ(fade.time, 0.0f);
    EXPECT_NEAR(Red(fade, 0.25f), 0.5f, 1e-6);
    EXPECT_EQ(fade.Calculate(0.5f).ToARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(fade.Calculate(7.0f).ToARGB(), 0xFFFFFFFFu);
}

TEST(UiColorInterp, SetColorsSteppedJumpsAFifthHoldsThenFades)
{
    UiColorInterp fade;
    fade.SetColor(0xFF000000);
    fade.SetColorsStepped(0xFFFFFFFF);
    const struct {
        float at, grey;
    } cases[] = {{0.0f, 0.2f}, {0.1f, 0.2f}, {0.25f, 0.2f}, {0.375f, 0.6f}, {0.5f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const ColorVec<float> colour = fade.Calculate(c.at);
        EXPECT_NEAR(colour.x, c.grey, 1e-6);
        EXPECT_NEAR(colour.z, c.grey, 1e-6);
        EXPECT_NEAR(colour.w, 1.0f, 1e-6);
    }
}

// A fade to the colour it is already heading for changes nothing, even
// halfway.
TEST(UiColorInterp, AFadeToItsOwnTargetDoesNotRestart)
{
    for (bool stepped : {false, true}) {
        SCOPED_TRACE(stepped);
        UiColorInterp fade;
        fade.SetColor(0xFF000000);
        stepped ? fade.SetColorsStepped(0xFF00FF00) : fade.SetColors(0xFF00FF00);
        fade.time = 0.3f;
        const int keys = fade.Count();
        const float first = fade.Key(0).value.y;
        stepped ? fade.SetColorsStepped(0xFF00FF00) : fade.SetColors(0xFF00FF00);
        EXPECT_EQ(fade.time, 0.3f);
        EXPECT_EQ(fade.Count(), keys);
        EXPECT_EQ(fade.Key(0).value.y, first);
    }
}

}  // namespace UiClrInterpolator_test
