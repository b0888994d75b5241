#include "_KTL_/Data_Structures/DataTypes/Gradient.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Gradient_test {

namespace {

using ColorGrad = Grad<float, ColorVec<float>>;

ColorVec<float> Grey(float v)
{
    return ColorVec<float>(v, v, v, 1);
}

}  // namespace

TEST(ColorVec, ConvertsWordsBothWays)
{
    const ColorVec<float> c = ColorVec<float>::FromARGB(0x80FF4001);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 64 / 255.0f);
    EXPECT_FLOAT_EQ(c.z, 1 / 255.0f);
    EXPECT_FLOAT_EQ(c.w, 128 / 255.0f);
    // Every multiple of 1/255 survives the round trip.
    for (uint32_t v = 0; v < 256; v++) {
        const uint32_t word = v << 24 | (255 - v) << 16 | v << 8 | (v * 7 & 0xff);
        ASSERT_EQ(ColorVec<float>::FromARGB(word).ToARGB(), word) << v;
    }
    EXPECT_EQ(ColorVec<float>(0.999f, 0, 0, 0.999f).ToARGB(), 0xFEFE0000u);
}

TEST(Grad, KeysStaySortedAndEqualPositionsKeepTheirOrder)
{
    ColorGrad grad;
    grad.AddKey(1.0f, Grey(0.1f), 0, 1);
    grad.AddKey(3.0f, Grey(0.3f), 0, 1);
    grad.AddKey(2.0f, Grey(0.2f), 0, 1);
    grad.AddKey(2.0f, Grey(0.25f), 0, 1);
    grad.AddKey(0.5f, Grey(0.05f), 0, 1);
    grad.AddKey(1.0f, Grey(0.15f), 0, 1);
    const float expected[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
    ASSERT_EQ(grad.Count(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(grad.Key(i).value.x, expected[i]) << i;
}

TEST(Grad, HoldsAndBlendsBetweenKeys)
{
    ColorGrad grad;
    grad.AddKey(1.0f, Grey(0.2f), 1, 1);
    grad.AddKey(3.0f, Grey(0.6f), 0, 1);
    grad.AddKey(4.0f, Grey(1.0f), 0, 1);
    const struct {
        float at, grey;
    } cases[] = {{2.0f, 0.4f}, {0.0f, 0.0f}, {3.0f, 0.6f}, {3.9f, 0.6f}, {4.0f, 1.0f}, {9.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(grad.Calculate(c.at).x, c.grey, 1e-6) << "at " << c.at;
}

TEST(GradDeathTest, EmptyOrUnknownKindStops)
{
    ColorGrad empty;
    EXPECT_ASRT(empty.Calculate(0), "Get", "index>=0 && index<Count()");
    ColorGrad odd;
    odd.AddKey(0, Grey(0), 2, 1);
    odd.AddKey(1, Grey(1), 0, 1);
    EXPECT_ASRT(odd.Calculate(0.5f), "Calculate", "false && \"Value type not implemented!\"");
}

}  // namespace Gradient_test
