#include "Scene/Modules/Lib/Shapes/Shape2D.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"
#include "testing/CellTesting.h"
#include "testing/LibFileTesting.h"
#include "testing/SeedWriters.h"

namespace Shape2D_test {

namespace {

using orbak_testing::MasterScale;

// Two closed outlines: a triangle of lines and a loop of one segment.
const std::string kOutlinesV2 = R"(shape library 2D version 2
1
1.000000 1.000000 0.000000
2
4
3
2
0.000000 0.000000 0.000000 1.000000
1.000000 0.000000 0.000000 1.000000
2
1.000000 0.000000 0.000000 1.000000
0.000000 1.000000 0.000000 1.000000
2
0.000000 1.000000 0.000000 1.000000
0.000000 0.000000 0.000000 1.000000
-1
1
4
0.200000 0.200000 0.000000 1.000000
0.800000 0.200000 0.000000 1.000000
0.500000 0.800000 0.000000 1.000000
0.200000 0.200000 0.000000 1.000000
)";

// Version 1: one curve, weights first.
const std::string kOutlineV1 =
    "shape library 2D version 1\norigin dim 3 2\nsketch color 2\nsegcount 1\nsegpntcount 3\n1 0 0 0\n1 1 0 0\n1 0 0 0\n";

bool Read(Shape2D& shape, const std::string& text)
{
    TextFile in(text.data(), text.size());
    return shape.ReadS2d(in);
}

class S2d : public ::testing::Test {
protected:
    MasterScale m_scale{1};
    std::unique_ptr<Elements> m_sink{CreatePlatfElements()};
};

} // namespace

TEST_F(S2d, Version2ReadsClosedCurvesAndWritesThemBack)
{
    Shape2D shape(m_sink.get(), e_LibType::shape2d);
    ASSERT_TRUE(Read(shape, kOutlinesV2));
    ASSERT_EQ(shape.shape_curs.m_curs.Count(), 2);
    EXPECT_EQ(shape.m_mode, 1);
    for (int c = 0; c < 2; c++) {
        const Cur& cur = shape.shape_curs.m_curs.Get(c);
        EXPECT_TRUE(cur.IsClosedLocked()) << c;
        EXPECT_TRUE(cur.Box().IsActive()) << c;
    }
    EXPECT_EQ(shape.shape_curs.m_curs.Get(0).m_attr, 4);
    TextFile out;
    ASSERT_TRUE(shape.WriteS2d(out));
    EXPECT_EQ(out.Written(), kOutlinesV2);
    EXPECT_STREQ(shape.FileExt(), ".s2d");
    EXPECT_EQ(shape.DimKind(), 1);
}

TEST_F(S2d, VersionsAndCountsOfTheOlderAndEmptyFiles)
{
    // No curve: read, nothing to place.
    Shape2D empty(m_sink.get(), e_LibType::shape2d);
    ASSERT_TRUE(Read(empty, "shape library 2D version 2\n0\n1 1 0\n0\n"));
    EXPECT_FALSE(empty.HasData());
    // A curve without segments has no chain to close.
    Shape2D bare(m_sink.get(), e_LibType::shape2d);
    ASSERT_TRUE(Read(bare, "shape library 2D version 2\n0\n1 1 0\n1\n3\n0\n"));
    EXPECT_EQ(bare.shape_curs.Count(), 1);
    EXPECT_TRUE(bare.HasData());
    // Version 1: one curve, the mode kept.
    Shape2D old(m_sink.get(), e_LibType::shape2d);
    old.m_mode = 1;
    ASSERT_TRUE(Read(old, kOutlineV1));
    EXPECT_EQ(old.m_mode, 1);
    EXPECT_EQ(old.m_dims, Vec3<double>(3, 2, 0));
    EXPECT_EQ(old.shape_curs.m_curs.Count(), 1);
    // A cut inside the second curve drops the first one as well.
    Shape2D cut(m_sink.get(), e_LibType::shape2d);
    EXPECT_FALSE(Read(cut, kOutlinesV2.substr(0, kOutlinesV2.find("0.800000 0.200000"))));
    EXPECT_EQ(cut.shape_curs.m_curs.Count(), 0);
    EXPECT_FALSE(Read(cut, "shape library 2D version 2\n0\n1 1 0\n-2\n"));
    EXPECT_FALSE(cut.m_is_loaded);
}

ORBAK_SEED_WRITER(S2dFiles)
{
    MasterScale scale(1);
    std::vector<orbak_testing::Seed> seeds;
    for (const auto& f : {std::make_pair("v1.s2d", kOutlineV1), std::make_pair("v2.s2d", kOutlinesV2)}) {
        Shape2D shape(nullptr, e_LibType::shape2d);
        EXPECT_TRUE(Read(shape, f.second)) << f.first;
        seeds.push_back({f.first, orbak_testing::Bytes(f.second.begin(), f.second.end())});
    }
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("S2dFile").c_str(), seeds);
}

} // namespace Shape2D_test
