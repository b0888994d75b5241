#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/OptionsIO_templates.h"
#include "system/TextFile.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFileTesting.h"
#include "testing/PreviewLibTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace Shape3D_test {

namespace {

using orbak_testing::FileBytes;
using orbak_testing::MasterScale;
using orbak_testing::PutFile;

// A square with a material, a UV map, a nested instance, fixed ranges and a
// pivot, as the writer writes it.
const std::string kSquareV4 = R"(shape library 3D version 4
1
2
2.000000 1.000000 0.500000
0.200000 0.800000
2
0.000000 0.000000 0.000000
1.000000 0.000000 0.000000
1
4
0.000000 0.000000 0.000000
1.000000 0.000000 0.000000
1.000000 1.000000 0.000000
0.000000 1.000000 0.000000
7
4
0
1
2
3
1
3
3 dir
5 a.s3d
0.000000 0.000000 0.000000
1.000000 0.000000 0.000000
0.000000 1.000000 0.000000
0.000000 0.000000 1.000000
2.000000 1.000000 1.000000
1
0.500000 0.000000 0.000000
1
5 Brick
0.500000 0.250000 1.000000
0
9
1
2 UV
4
0.000000 0.000000
1.000000 0.000000
1.000000 1.000000
0.000000 1.000000
0
1
2
3
1
0.100000 0.200000
0
0
1
0.500000 0.000000 0.000000
)";

// Version 2: the outline as a sketch of three segments, no instances.
const std::string kSketchV2 =
    "shape library 3D version 2\n0\n1 1 1\n1\n5\n3\n2\n0 0 0 1\n1 0 0 1\n2\n1 0 0 1\n1 1 0 1\n2\n1 1 0 1\n0 0 0 1\n"
    "1\n3\n0 0 0\n1 0 0\n0 1 0\n0\n3\n0\n1\n2\n0\n-1\n0\n0\n0\n0\n";

// Version 1: dims in metres, weights first, z stored negated.
const std::string kOldV1 =
    "shape library 3D version 1\norigin dim 20 10 0\nsketch color 3\nsegcount 2\nsegpntcount 1\n9 1 2 3\n"
    "segpntcount 1\n9 4 5 6\npol count 1\npnt count 3\n0 0 1\n1 0 2\n0 1 3\nsketch color 6\npolpnt count 3\n"
    "0 \n1 \n2 \nsurf count 1\n4\nWood0.1 0.2 0.3\n0\n";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Version 3: no fourth attributes, the repeat span stored the other way.
std::string SquareV3()
{
    std::string v3 = Replace(kSquareV4, "version 4", "version 3");
    v3 = Replace(v3, "0\n9\n1\n2 UV", "0\n1\n2 UV");
    return Replace(v3, "0.200000 0.800000", "0.800000 0.200000");
}

class S3d : public ::testing::Test {
protected:
    S3d() : m_sink(CreatePlatfElements()), m_shape(m_sink.get(), e_LibType::shape3d) {}

    bool Read(Shape3D& shape, const std::string& text)
    {
        TextFile in(text.data(), text.size());
        return shape.ReadS3d(in);
    }
    bool Read(const std::string& text) { return Read(m_shape, text); }
    static std::string Written(const Shape3D& shape)
    {
        TextFile out;
        shape.WriteS3d(out);
        return out.Written();
    }
    std::vector<int> Loop(int polI) const
    {
        std::vector<int> loop;
        const Pol& pol = m_shape.m_polys.m_pols.Get(polI);
        for (int c = 0; c < pol.Count(); c++)
            loop.push_back(pol.PntI(c));
        return loop;
    }

    MasterScale m_scale{1};
    std::unique_ptr<Elements> m_sink;
    Shape3D m_shape;
};

} // namespace

TEST_F(S3d, AConstructedShapeIsEmptyOfOneUnitInDocumentUnits)
{
    MasterScale scale(0.01);
    Shape3D shape(m_sink.get(), e_LibType::window);
    EXPECT_EQ(shape.m_dims, Vec3<double>(100, 100, 100));
    EXPECT_FALSE(shape.HasData());
    EXPECT_EQ(shape.ShapeTypeIndex(), -1);
    EXPECT_EQ(shape.AsShape3D(), &shape);
    EXPECT_EQ(shape.m_repeat_hi, 1);
    EXPECT_STREQ(shape.FileExt(), ".s3d");
    EXPECT_ASRT(shape.CursM(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

TEST_F(S3d, Version4ReadsEveryPartAndTurnsThePolygons)
{
    ASSERT_TRUE(Read(kSquareV4));
    EXPECT_TRUE(m_shape.m_is_loaded);
    EXPECT_EQ(m_shape.m_state, 1);
    EXPECT_EQ(m_shape.m_mode, 1);
    EXPECT_EQ(m_shape.ShapeTypeIndex(), 2);
    EXPECT_EQ(m_shape.m_dims, Vec3<double>(2, 1, 0.5));
    EXPECT_EQ(m_shape.m_outline.Count(), 2);
    // Held facing the other way, the first corner kept, the UVs following.
    EXPECT_EQ(Loop(0), (std::vector<int>{0, 3, 2, 1}));
    const Pol& pol = m_shape.m_polys.m_pols.Get(0);
    EXPECT_EQ(pol.Attr2, 7);
    ASSERT_EQ(m_sink->m_mat.Count(), 1);
    EXPECT_STREQ(m_sink->m_mat.Get(0).Name(), "Brick");
    EXPECT_EQ(m_sink->m_mat.Get(0).Color(), Vec3<double>(0.5, 0.25, 1));
    EXPECT_EQ(pol.Attr3, 0);
    EXPECT_EQ(pol.Attr4, 9);
    EXPECT_EQ(pol.Attr1, -1);
    const MeshUVMap& map = m_shape.m_polys.m_uvmaps.Get(0);
    EXPECT_STREQ(map.Name().String(), "UV");
    EXPECT_EQ(map.m_pols.Get(0).Get(1), 3);
    const ShpInst& inst = m_shape.m_polys.m_shpinsts.Get(0);
    EXPECT_EQ(inst.m_libtype, 3);
    EXPECT_STREQ(inst.m_name1.String(), "dir");
    EXPECT_STREQ(inst.m_name2.String(), "a.s3d");
    EXPECT_EQ(inst.m_size, Vec3<double>(2, 1, 1));
    EXPECT_EQ(m_shape.m_fix_ranges[0].Count(), 1);
    EXPECT_EQ(m_shape.m_fix_ranges[0].Get(0).m_end, 0.2);
    EXPECT_EQ(m_shape.m_pivots.Count(), 1);
    EXPECT_TRUE(m_shape.m_box.IsActive());

    // Saved as held: the stored facing turns round, nothing else changes.
    std::string turned = Replace(kSquareV4, "4\n0\n1\n2\n3\n1\n3\n", "4\n0\n3\n2\n1\n1\n3\n");
    turned = Replace(turned, "0\n1\n2\n3\n1\n0.100000", "0\n3\n2\n1\n1\n0.100000");
    EXPECT_EQ(Written(m_shape), turned);
    // A second cycle gives the file back.
    Shape3D again(m_sink.get(), e_LibType::shape3d);
    ASSERT_TRUE(Read(again, turned));
    EXPECT_EQ(Written(again), kSquareV4);
    EXPECT_EQ(m_sink->m_mat.Count(), 1);
}

// A loop that repeats a corner keeps it once, and the UV map still takes one
// index per corner of the file's loop: the parts after it read in step.
TEST_F(S3d, ARepeatedCornerKeepsTheUVsInStep)
{
    std::string repeated = Replace(kSquareV4, "4\n0\n1\n2\n3\n1\n3\n", "5\n0\n1\n1\n2\n3\n1\n3\n");
    repeated = Replace(repeated, "0\n1\n2\n3\n1\n0.100000", "0\n1\n3\n2\n3\n1\n0.100000");
    ASSERT_TRUE(Read(repeated));
    EXPECT_EQ(Loop(0), (std::vector<int>{0, 3, 2, 1}));
    const DynamicArray<int>& uv = m_shape.m_polys.m_uvmaps.Get(0).m_pols.Get(0);
    ASSERT_EQ(uv.Count(), 4);
    EXPECT_EQ(std::vector<int>(uv.m_array, uv.m_array + 4), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(m_shape.m_fix_ranges[0].Count(), 1);
    EXPECT_EQ(m_shape.m_pivots.Count(), 1);
    Shape3D plain(m_sink.get(), e_LibType::shape3d);
    ASSERT_TRUE(Read(plain, kSquareV4));
    EXPECT_EQ(Written(m_shape), Written(plain));
}

TEST_F(S3d, OlderVersionsReadTheirOwnLayouts)
{
    // Version 3: no fourth attribute, which becomes -1 on a polygon with a
    // material; the repeat span is stored in order.
    const std::string v3 = SquareV3();
    ASSERT_TRUE(Read(v3));
    EXPECT_EQ(m_shape.m_polys.m_pols.Get(0).Attr4, -1);
    EXPECT_EQ(m_shape.m_repeat_lo, 0.2);
    EXPECT_EQ(m_shape.m_repeat_hi, 0.8);

    // Version 2: the outline as a sketch, no instances; type index and
    // pivots only for a shingle.
    const std::string& v2 = kSketchV2;
    ASSERT_TRUE(Read(v2));
    EXPECT_EQ(m_shape.ShapeTypeIndex(), -1);
    // Each segment's first point, closed once it holds three.
    ASSERT_EQ(m_shape.m_outline.Count(), 4);
    EXPECT_EQ(m_shape.m_outline.Get(2), Vec3<double>(1, 1, 0));
    EXPECT_EQ(m_shape.m_outline.Get(3), Vec3<double>(0, 0, 0));
    EXPECT_EQ(Loop(0), (std::vector<int>{0, 2, 1}));
    Shape3D shingle(m_sink.get(), e_LibType::shingle);
    EXPECT_FALSE(Read(shingle, v2));
    const std::string v2_shingle = Replace(v2, "version 2\n0\n", "version 2\n0\n4\n") + "1\n0.5 0 0\n";
    ASSERT_TRUE(Read(shingle, v2_shingle));
    EXPECT_EQ(shingle.ShapeTypeIndex(), 4);
    EXPECT_EQ(shingle.m_pivots.Count(), 1);

    // Version 1: dims through the master scale, weight first, z negated,
    // mode 2, the outline closed.
    MasterScale scale(10);
    const std::string& v1 = kOldV1;
    ASSERT_TRUE(Read(v1));
    EXPECT_EQ(m_shape.m_dims, Vec3<double>(2, 1, 0));
    EXPECT_EQ(m_shape.m_mode, 2);
    ASSERT_EQ(m_shape.m_outline.Count(), 3);
    EXPECT_EQ(m_shape.m_outline.Get(0), Vec3<double>(1, 2, 3));
    EXPECT_EQ(m_shape.m_outline.Get(2), Vec3<double>(1, 2, 3));
    EXPECT_EQ(m_shape.m_polys.m_pnts.PntsArray().Get(2).m_pos, Vec3<double>(0, 1, -3));
    const Pol& pol = m_shape.m_polys.m_pols.Get(0);
    EXPECT_EQ(pol.Attr2, 6);
    EXPECT_STREQ(m_sink->m_mat.Get(pol.Attr3).Name(), "Wood");
}

TEST_F(S3d, OnlyTheUsedMaterialsAreWrittenNumberedInOrder)
{
    for (int m = 0; m < 6; m++)
        m_sink->SetMaterialColor(("m" + std::to_string(m)).c_str(), Vec3<double>(m, 0, 0));
    Polys& mesh = m_shape.m_polys;
    for (int i = 0; i < 3; i++)
        mesh.m_pnts.AddPnt(Vec3<double>(i, i * i, 0));
    const int loop[] = {0, 1, 2};
    const int mats[] = {5, -1, 2, 9};
    for (int m : mats) {
        mesh.AddPolFromIndexArray(loop, 3, 4);
        mesh.m_pols.GetM(mesh.m_pols.LastI()).Attr3 = m;
    }
    const std::string text = Written(m_shape);
    EXPECT_NE(text.find("\n3\n2 m2\n2.000000 0.000000 0.000000\n2 m5\n5.000000 0.000000 0.000000\n"
                        "7 Default\n0.700000 0.700000 0.700000\n1\n-1\n-1\n-1\n0\n-1\n2\n-1\n"),
              std::string::npos)
        << text;
    // Read back: the names found again in the list, the polygons on them.
    Shape3D back(m_sink.get(), e_LibType::shape3d);
    ASSERT_TRUE(Read(back, text));
    const int want[] = {5, -1, 2, 6};
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(back.m_polys.m_pols.Get(p).Attr3, want[p]) << p;
    EXPECT_EQ(m_sink->m_mat.Count(), 7);
}

TEST_F(S3d, AGridWithoutMaterialsWritesNoneAndReadsBack)
{
    Polys& mesh = m_shape.m_polys;
    for (int j = 0; j <= 10; j++)
        for (int i = 0; i <= 40; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i * 0.25, j * 0.5, 0.125));
    for (int j = 0; j < 10; j++) {
        for (int i = 0; i < 40; i++) {
            const int a = j * 41 + i;
            const int loop[] = {a, a + 1, a + 42, a + 41};
            mesh.AddPolFromIndexArray(loop, 4, 400);
        }
    }
    const std::string text = Written(m_shape);
    EXPECT_NE(text.find("\n0\n0\n-1\n-1\n-1\n-1\n"), std::string::npos);
    Shape3D back(m_sink.get(), e_LibType::shape3d);
    ASSERT_TRUE(Read(back, text));
    EXPECT_EQ(back.m_polys.m_pols.Count(), 400);
    EXPECT_EQ(back.m_polys.m_pols.Get(399).Attr3, -1);
    EXPECT_EQ(m_sink->m_mat.Count(), 0);
}

// Every cut of a good file, and damaged ones, answer false and leave the
// shape empty and the shared materials as they were.
TEST_F(S3d, ARefusedFileLeavesTheShapeEmptyAndTheMaterialsUnchanged)
{
    ASSERT_TRUE(Read(kSquareV4));
    const int mats = m_sink->m_mat.Count();
    Shape3D shape(m_sink.get(), e_LibType::shape3d);
    // Up to the last number, whose every cut is still a number.
    for (std::size_t n = 0; n <= kSquareV4.rfind(' '); n++) {
        ASSERT_FALSE(Read(shape, kSquareV4.substr(0, n))) << n;
        ASSERT_FALSE(shape.m_is_loaded);
        ASSERT_FALSE(shape.HasData());
        ASSERT_EQ(shape.m_outline.Count(), 0);
    }
    const struct {
        const char* from;
        const char* to;
    } damaged[] = {
        {"version 4", "version 5"},
        {"version 4", "version 0"},
        {"0.200000 0.800000", "0.200000 x"},
        {"1\n4\n0.000000", "-1\n4\n0.000000"},
        {"1\n4\n0.000000", "1\n4000\n0.000000"},
        {"4\n0\n1\n2\n3\n1\n3\n", "4\n0\n1\n2\n4\n1\n3\n"},
        {"4\n0\n1\n2\n3\n1\n3\n", "4\n0\n-1\n2\n3\n1\n3\n"},
        {"4\n0\n1\n2\n3\n1\n3\n", "2\n0\n0\n"},
        {"1\n3\n3 dir", "1\n-12\n3 dir"},
        {"3 dir", "30 dir"},
        {"3 dir", "3dir"},
        {"0\n9\n1\n2 UV", "1\n9\n1\n2 UV"},
        {"0\n9\n1\n2 UV", "-2\n9\n1\n2 UV"},
        {"0\n1\n2\n3\n1\n0.1", "0\n1\n2\n4\n1\n0.1"},
        {"1\n0.100000 0.200000", "-1\n0.100000 0.200000"},
    };
    for (const auto& d : damaged) {
        ASSERT_FALSE(Read(shape, Replace(kSquareV4, d.from, d.to))) << d.to;
        ASSERT_FALSE(shape.HasData()) << d.to;
    }
    // A version-1 outline segment of more than 1024 points.
    std::string v1 = "shape library 3D version 1\norigin dim 1 1 1\nsketch color 0\nsegcount 1\nsegpntcount 1025\n";
    for (int i = 0; i < 1025; i++)
        v1 += "1 0 0 0\n";
    v1 += "pol count 0\npnt count 0\nsurf count 0\n";
    EXPECT_FALSE(Read(shape, v1));
    EXPECT_TRUE(Read(shape, Replace(Replace(v1, "1025", "1024"), "1 0 0 0\n", "")));
    EXPECT_EQ(m_sink->m_mat.Count(), mats);
}

TEST_F(S3d, FilesLoadFromTheLibraryAndSaveByReplacing)
{
    orbak_testing::TempDir root;
    const std::string folder = root.Path() + "/ShapeLibWindow/mine";
    std::filesystem::create_directories(folder);
    PutFile(folder + "/a.s3d", kSquareV4);
    Shape3D shape(m_sink.get(), e_LibType::window);
    std::string root_path = root.Path();
    ASSERT_TRUE(shape.LoadFile(root_path.c_str(), "mine", "a.s3d"));
    // The root path is the shape's own copy.
    root_path.assign(root_path.size(), 'x');
    EXPECT_EQ(std::string(shape.RootPath()), root.Path());
    EXPECT_STREQ(shape.m_dir_name.String(), "mine");

    // A name that could leave the type folder loads nothing.
    PutFile(root.Path() + "/ShapeLibWindow/b.s3d", kSquareV4);
    const char* refused[][2] = {{"..", "ShapeLibWindow/b.s3d"}, {"mine/..", "b.s3d"}, {".", "b.s3d"}, {"mine", ".."}};
    for (const auto& names : refused) {
        Shape3D other(m_sink.get(), e_LibType::window);
        EXPECT_FALSE(other.LoadFile(root.Path().c_str(), names[0], names[1])) << names[0] << " " << names[1];
    }
    Shape3D missing(m_sink.get(), e_LibType::window);
    EXPECT_FALSE(missing.LoadFile(root.Path().c_str(), "mine", "none.s3d"));

    const std::string target = folder + "/c.s3d";
    PutFile(target, "old bytes");
    SetFileWriteStep([](std::FILE*, const unsigned char*, std::uint64_t) { return false; });
    const bool failed_save = shape.SaveFile(target.c_str());
    SetFileWriteStep(nullptr);
    EXPECT_FALSE(failed_save);
    EXPECT_EQ(FileBytes(target), "old bytes");
    ASSERT_TRUE(shape.SaveFile(target.c_str()));
    Shape3D saved(m_sink.get(), e_LibType::window);
    ASSERT_TRUE(saved.LoadFile(root.Path().c_str(), "mine", "c.s3d"));
    EXPECT_EQ(Written(saved), kSquareV4);
}

// A file of each version, as the tests read them.
ORBAK_SEED_WRITER(S3dFiles)
{
    MasterScale scale(1);
    std::unique_ptr<Elements> sink(CreatePlatfElements());
    const std::pair<const char*, std::string> files[] = {
        {"v1.s3d", kOldV1}, {"v2.s3d", kSketchV2}, {"v3.s3d", SquareV3()}, {"v4.s3d", kSquareV4}};
    std::vector<orbak_testing::Seed> seeds;
    for (const auto& f : files) {
        Shape3D shape(sink.get(), e_LibType::shape3d);
        TextFile in(f.second.data(), f.second.size());
        EXPECT_TRUE(shape.ReadS3d(in)) << f.first;
        seeds.push_back({f.first, orbak_testing::Bytes(f.second.begin(), f.second.end())});
    }
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("S3dFile").c_str(), seeds);
}

// The driver's fixture library holds what the writer gives for shapes built
// in code; a family that adds shapes adds its rows here. With
// ORBAK_WRITE_FIXTURE_LIBRARY set the files are written instead.
TEST(Shape3D, TheDriversFixtureLibraryIsWhatTheWriterGives)
{
    MasterScale scale(1);
    orbak_testing::TempDir dir;
    const struct {
        const char* path;
        int type;
        int sub;
        void (*build)(Shape3D&);
    } files[] = {
        {"ShapeLib3D/Default/box.s3d", 2, 0, orbak_testing::BuildBox},
        {"ShapeLib3D/Default/pyramid.s3d", 2, 0, orbak_testing::BuildPyramid},
        {"ShapeLibColumn/Default/post.s3d", 6, 0, orbak_testing::AsFile<orbak_testing::BuildPost>},
        {"ShapeLibFence/Default/picket.s3d", 5, 0, orbak_testing::AsFile<orbak_testing::BuildPicket>},
        {"ShapeLibElement/Default/block.s3d", 8, 0, orbak_testing::AsFile<orbak_testing::BuildBlock>},
        {"ShapeLibElement/Default/slab.s3d", 8, 0, orbak_testing::AsFile<orbak_testing::BuildSlab>},
        {"ShapeLibWindow/Default/casement.s3d", 3, 0, orbak_testing::AsFile<orbak_testing::BuildCasement>},
        {"ShapeLibShingle/Default/box.s3d", 7, 0, orbak_testing::AsFile<orbak_testing::BuildShingleBox>},
    };
    const bool write = std::getenv("ORBAK_WRITE_FIXTURE_LIBRARY") != nullptr;
    for (const auto& f : files) {
        const std::string fresh = dir.File("shape.s3d");
        ASSERT_TRUE(orbak_testing::WriteShape(fresh, f.type, f.sub, f.build));
        const std::string committed = std::string(ORBAK_FIXTURE_LIBRARY) + "/" + f.path;
        if (write) {
            std::filesystem::create_directories(std::filesystem::path(committed).parent_path());
            std::filesystem::copy_file(fresh, committed, std::filesystem::copy_options::overwrite_existing);
        }
        EXPECT_EQ(FileBytes(committed), FileBytes(fresh)) << f.path;
    }
}

} // namespace Shape3D_test
