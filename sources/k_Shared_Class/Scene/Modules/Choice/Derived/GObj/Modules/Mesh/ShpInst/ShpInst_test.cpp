#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/ShpInst/ShpInst.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace ShpInst_test {

namespace {

CSys<double> Identity()
{
    CSys<double> cs;
    cs.SetIdentity();
    return cs;
}

void ExpectBox(const BBox<double>& box, Vec3<double> lo, Vec3<double> hi)
{
    ASSERT_TRUE(box.IsActive());
    for (int c = 0; c < 3; c++) {
        EXPECT_NEAR(box.m_min[c], lo[c], 1e-12) << c;
        EXPECT_NEAR(box.m_max[c], hi[c], 1e-12) << c;
    }
}

TEST(ShpInst, NewInstanceBoundsItsFrameAndSize)
{
    ShpInst inst(Identity(), Vec3<double>(2, 1, 3), nullptr, nullptr, 5, nullptr, nullptr);
    ExpectBox(inst.m_box, Vec3<double>(0, 0, 0), Vec3<double>(2, 1, 3));
    EXPECT_EQ(inst.m_index, -1);
    EXPECT_EQ(inst.m_colltype.Get(), 0);
    EXPECT_EQ(inst.m_scale, 1.0);
    EXPECT_TRUE(inst.m_name1.IsEmpty());
    EXPECT_TRUE(inst.m_name2.IsEmpty());
}

TEST(ShpInst, OnlyWindowsAndDoorsKeepOpeningValues)
{
    const double opening[4] = {1, 2, 3, 4};
    struct Case {
        int libtype;
        bool kept;
    };
    for (const Case& c : {Case{3, true}, Case{4, true}, Case{5, false}, Case{0, false}}) {
        ShpInst inst(Identity(), Vec3<double>(1, 1, 1), nullptr, opening, c.libtype, "dir", "file");
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(inst.m_opening[k], c.kept ? opening[k] : 0.0) << c.libtype << " " << k;
    }
}

TEST(ShpInst, TransformMapsTheOldBoxCornersNotFrameAndSize)
{
    DynamicArray<Vec3<double>> pnts;
    pnts.AddItemToArray(Vec3<double>(1, 0, 0), 1);
    ShpInst inst(Identity(), Vec3<double>(2, 1, 3), &pnts, nullptr, 4, nullptr, nullptr);
    const double a = std::numbers::pi / 2;
    CSys<double> turn(Vec3<double>(std::cos(a), std::sin(a), 0), Vec3<double>(-std::sin(a), std::cos(a), 0),
                      Vec3<double>(0, 0, 1), Vec3<double>(0, 0, 0));
    inst.Transform(turn);
    ExpectBox(inst.m_box, Vec3<double>(-1, 0, 0), Vec3<double>(0, 2, 3));
    EXPECT_NEAR(inst.m_pnts.Get(0).x, 0, 1e-12);
    EXPECT_NEAR(inst.m_pnts.Get(0).y, 1, 1e-12);
    EXPECT_NEAR(inst.m_frame.m_i.y, 1, 1e-12);

    // A turn of 45 degrees: the box of the turned box, wider than the turned
    // frame's own box would be after a second turn back.
    CSys<double> half(Vec3<double>(std::cos(a / 2), std::sin(a / 2), 0),
                      Vec3<double>(-std::sin(a / 2), std::cos(a / 2), 0), Vec3<double>(0, 0, 1), Vec3<double>());
    CSys<double> back(Vec3<double>(std::cos(a / 2), -std::sin(a / 2), 0),
                      Vec3<double>(std::sin(a / 2), std::cos(a / 2), 0), Vec3<double>(0, 0, 1), Vec3<double>());
    ShpInst unit(Identity(), Vec3<double>(1, 1, 1), nullptr, nullptr, 5, nullptr, nullptr);
    unit.Transform(half);
    unit.Transform(back);
    EXPECT_GT(unit.m_box.SizeX(), 1.5);
}

TEST(ShpInst, CopyOwnsItsStringsAndPoints)
{
    DynamicArray<Vec3<double>> pnts;
    pnts.AddItemToArray(Vec3<double>(1, 2, 3), 1);
    ShpInst inst(Identity(), Vec3<double>(1, 1, 1), &pnts, nullptr, 3, "Windows", "w1");
    inst.m_index = 7;
    inst.m_scale = 2.5;
    ShpInst copy(inst);
    inst.m_name1.SetString("x");
    inst.m_pnts.GetM(0) = Vec3<double>();
    EXPECT_STREQ(copy.m_name1.String(), "Windows");
    EXPECT_STREQ(copy.m_name2.String(), "w1");
    EXPECT_EQ(copy.m_pnts.Get(0), Vec3<double>(1, 2, 3));
    EXPECT_EQ(copy.m_index, 7);
    EXPECT_EQ(copy.m_libtype, 3);
    EXPECT_EQ(copy.m_scale, 2.5);
    ExpectBox(copy.m_box, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

}  // namespace

}  // namespace ShpInst_test
