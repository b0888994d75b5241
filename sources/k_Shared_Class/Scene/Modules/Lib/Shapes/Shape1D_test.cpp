#include "Scene/Modules/Lib/Shapes/Shape1D.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFileTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace Shape1D_test {

namespace {

using orbak_testing::FileBytes;
using orbak_testing::MasterScale;
using orbak_testing::PutFile;

// An open profile of two segments, as the writer writes it.
const std::string kProfileV2 = R"(shape library 1D version 2
1
2.000000 1.000000 0.000000
5
2
2
0.000000 0.000000 0.000000 1.000000
1.000000 0.000000 0.000000 1.000000
4
1.000000 0.000000 0.000000 1.000000
1.000000 1.000000 0.000000 2.000000
0.000000 1.000000 0.000000 1.000000
0.000000 2.000000 0.500000 1.000000
)";

// Version 1: the weight first.
const std::string kProfileV1 =
    "shape library 1D version 1\norigin dim 4 2\nsketch color 3\nsegcount 1\nsegpntcount 2\n0.5 1 2 3\n1 4 5 6\n";

bool Read(Shape1D& shape, const std::string& text)
{
    TextFile in(text.data(), text.size());
    return shape.ReadS1d(in);
}

std::string Written(const Shape1D& shape)
{
    TextFile out;
    EXPECT_TRUE(shape.WriteS1d(out));
    return out.Written();
}

class S1d : public ::testing::Test {
protected:
    MasterScale m_scale{1};
    std::unique_ptr<Elements> m_sink{CreatePlatfElements()};
};

} // namespace

TEST_F(S1d, Version2ReadsOneOpenCurveAndWritesItBack)
{
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    ASSERT_TRUE(Read(shape, kProfileV2));
    EXPECT_TRUE(shape.m_is_loaded);
    EXPECT_EQ(shape.m_mode, 1);
    EXPECT_EQ(shape.m_dims, Vec3<double>(2, 1, 0));
    ASSERT_EQ(shape.shape_curs.m_curs.Count(), 1);
    const Cur& cur = shape.shape_curs.m_curs.Get(0);
    EXPECT_EQ(cur.m_attr, 5);
    EXPECT_TRUE(cur.IsOpen());
    ASSERT_EQ(cur.SegCount(), 2);
    // The joint is one store point; the weight is the segment's.
    EXPECT_EQ(cur.Segs().Get(0).LastPnt(), cur.Segs().Get(1).FirstPnt());
    EXPECT_EQ(cur.Segs().Get(1).Weight(1), 2);
    EXPECT_TRUE(shape.HasData());
    EXPECT_EQ(Written(shape), kProfileV2);
}

TEST_F(S1d, DimsGoThroughTheMasterScale)
{
    MasterScale scale(10);
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    EXPECT_EQ(shape.m_dims, Vec3<double>(0.1, 0.1, 0));
    shape.m_dims = Vec3<double>(2, 1, 0);
    shape.shape_curs.AddCur(-1, -1, 1);
    const std::string text = Written(shape);
    EXPECT_EQ(text, "shape library 1D version 2\n0\n20.000000 10.000000 0.000000\n-1\n0\n");
    Shape1D back(m_sink.get(), e_LibType::shape1d);
    ASSERT_TRUE(Read(back, text));
    EXPECT_EQ(back.m_dims, Vec3<double>(2, 1, 0));
    // No segment: read, but nothing to place.
    EXPECT_EQ(back.shape_curs.m_curs.Count(), 1);
    EXPECT_FALSE(back.HasData());
}

TEST_F(S1d, Version1ReadsTheWeightFirst)
{
    MasterScale scale(2);
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    shape.m_mode = 1;
    ASSERT_TRUE(Read(shape, kProfileV1));
    EXPECT_EQ(shape.m_mode, 0);
    EXPECT_EQ(shape.m_dims, Vec3<double>(2, 1, 0));
    const BaseSegment<double>& seg = shape.shape_curs.m_curs.Get(0).Segs().Get(0);
    EXPECT_EQ(shape.shape_curs.Pnts().PntsArray().Get(seg.FirstPnt()).m_pos, Vec3<double>(1, 2, 3));
    EXPECT_EQ(seg.Weight(0), 0.5);
}

TEST_F(S1d, ARefusedFileLeavesTheShapeEmpty)
{
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    for (std::size_t n = 0; n <= kProfileV2.rfind(' '); n++) {
        ASSERT_FALSE(Read(shape, kProfileV2.substr(0, n))) << n;
        ASSERT_EQ(shape.shape_curs.m_curs.Count(), 0);
        ASSERT_EQ(shape.shape_curs.Pnts().Count(), 0);
    }
    const char* damaged[] = {"shape library 1D version 3\n0\n1 1 0\n0\n0\n",
                             "shape library 1D version 2\n0\n1 1 0\n0\n1\n1\n0 0 0 1\n",
                             "shape library 1D version 2\n0\n1 1 0\n0\n-1\n",
                             "shape library 1D version 2\n0\n1 x 0\n0\n0\n"};
    for (const char* text : damaged) {
        EXPECT_FALSE(Read(shape, text)) << text;
        EXPECT_FALSE(shape.m_is_loaded);
    }
    ASSERT_TRUE(Read(shape, kProfileV2));
    EXPECT_ASRT(shape.LoadFile("/", "a", "b"), "LoadFile",
                "shape_curs.Count()==0 && \"LoadPreset -shape_curs are still allocated\"");
}

TEST_F(S1d, OnlyAShapeOfOneCurveIsSaved)
{
    orbak_testing::TempDir root;
    std::filesystem::create_directories(root.Path() + "/ShapeLib1D/p");
    const std::string path = root.Path() + "/ShapeLib1D/p/a.s1d";
    PutFile(path, kProfileV2);
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    ASSERT_TRUE(shape.LoadFile(root.Path().c_str(), "p", "a.s1d"));
    shape.shape_curs.AddCur(-1, -1, 1);
    EXPECT_FALSE(shape.SaveFile(path.c_str()));
    Shape1D none(m_sink.get(), e_LibType::shape1d);
    EXPECT_FALSE(none.SaveFile(path.c_str()));
    EXPECT_EQ(FileBytes(path), kProfileV2);
}

TEST_F(S1d, ThePreviewScalesTheCurveByTheDims)
{
    m_sink->SetMaterialColor("Steel", Vec3<double>(0.5, 0.5, 0.5));
    Shape1D shape(m_sink.get(), e_LibType::shape1d);
    ASSERT_TRUE(Read(shape, "shape library 1D version 2\n0\n4 2 0\n0\n1\n2\n0 0 0.5 1\n1 1 0.5 1\n"));
    std::unique_ptr<Elements> preview(CreatePlatfElements());
    preview->SetMaterialColor("Old", Vec3<double>(1, 0, 0));
    BBox<double> box;
    shape.OutPreview(box, *preview);
    ASSERT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min, Vec3<double>(0, 0, 0.5));
    EXPECT_EQ(box.m_max, Vec3<double>(1, 0.5, 0.5));
    ASSERT_EQ(preview->m_mat.Count(), 1);
    EXPECT_STREQ(preview->m_mat.Get(0).Name(), "Steel");
    // The shape itself keeps its unit curve.
    EXPECT_EQ(shape.shape_curs.Pnts().PntsArray().Get(1).m_pos, Vec3<double>(1, 1, 0.5));
    // Nothing to show: the box stays as it was.
    Shape1D empty(m_sink.get(), e_LibType::shape1d);
    BBox<double> untouched;
    empty.OutPreview(untouched, *preview);
    EXPECT_FALSE(untouched.IsActive());
}

ORBAK_SEED_WRITER(S1dFiles)
{
    MasterScale scale(1);
    std::vector<orbak_testing::Seed> seeds;
    for (const auto& f : {std::make_pair("v1.s1d", kProfileV1), std::make_pair("v2.s1d", kProfileV2)}) {
        Shape1D shape(nullptr, e_LibType::shape1d);
        EXPECT_TRUE(Read(shape, f.second)) << f.first;
        seeds.push_back({f.first, orbak_testing::Bytes(f.second.begin(), f.second.end())});
    }
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("S1dFile").c_str(), seeds);
}

} // namespace Shape1D_test
