#include "Scene/Modules/Lib/Service/BShapeLibrary.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape1D.h"
#include "Scene/Modules/Lib/Shapes/Shape2D.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "testing/HostModule.h"
#include "testing/LibFileTesting.h"
#include "testing/TempDir.h"

namespace BShapeLibrary_test {

namespace {

using orbak_testing::MasterScale;
using orbak_testing::PutFile;

// A 3D shape file of shape type index type.
void PutShape3D(const std::string& path, int type)
{
    Shape3D shape(nullptr, 2);
    shape.m_shape_type_index = type;
    ASSERT_TRUE(shape.SaveFile(path.c_str())) << path;
}

std::vector<std::string> Names(const Container<WFILE>& records)
{
    std::vector<std::string> out;
    for (int i = 0; i < records.Count(); i++)
        out.emplace_back(records.Get(i).name);
    return out;
}

std::vector<std::string> Names(const Container<WDIR>& records)
{
    std::vector<std::string> out;
    for (int i = 0; i < records.Count(); i++)
        out.emplace_back(records.Get(i).name);
    return out;
}

// A library under a temporary preset path with three rows: 3D shapes, 1D
// shapes and the 2D-square primitive.
class Service : public ::testing::Test {
protected:
    void SetUp() override
    {
        orbak_testing::Module();
        m_root = m_dir.Path();
        m_lib.IniLibrary(nullptr, m_root.c_str(), SSlave<Cell>());
        for (st_LIB_OPTIONS& row : m_rows)
            m_lib.m_rows.AddItemToArray(&row, 4);
    }

    // The folder of 3D shapes, with the folders given made below it.
    std::string Folder3D(const std::string& sub = "")
    {
        const std::string path = m_root + "/ShapeLib3D" + (sub.empty() ? "" : "/" + sub);
        std::filesystem::create_directories(path);
        return path;
    }

    MasterScale m_scale{1};
    orbak_testing::TempDir m_dir;
    std::string m_root;
    st_LIB_OPTIONS m_rows[3] = {{2, -1, 0, 0}, {0, -1, 0, 0}, {-1, 1, 0, 0}};
    BShapeLibrary m_lib;
};

} // namespace

TEST_F(Service, TheRowIsThePositionModuloTheRowsNeverBelowZero)
{
    const struct {
        int i;
        int row;
    } cases[] = {{-3, 0}, {0, 0}, {2, 2}, {4, 1}, {6, 0}};
    for (const auto& c : cases) {
        m_lib.SetLibType_LOCK(c.i, true);
        EXPECT_EQ(m_lib.m_row, &m_rows[c.row]) << c.i;
    }

    BShapeLibrary empty;
    empty.SetLibType_LOCK(1, true);
    EXPECT_EQ(empty.m_row, nullptr);
}

// Folder a holds x.s3d, y.s1d and a folder b holding z.s3d: the masks in
// turn, each folder's own files before its sub-folders'. Each payload is
// read from where its file lies; a file of another type's extension gets
// none.
TEST_F(Service, FilesListByMaskAndLoadFromTheirOwnFolder)
{
    PutShape3D(Folder3D("a") + "/x.s3d", 1);
    PutFile(Folder3D("a") + "/y.s1d", "shape library 1D version 2\n");
    PutShape3D(Folder3D("a/b") + "/z.s3d", 2);
    PutShape3D(Folder3D("c") + "/w.s3d", 1);

    m_lib.SetLibType_LOCK(0, true);
    EXPECT_EQ(m_lib.m_lib_dirs.Count(), 3);
    for (int k = 0; k < m_lib.m_lib_dirs.Count(); k++)
        if (std::string(m_lib.m_lib_dirs.Get(k).name) == "a")
            m_lib.SetDirIndex_LOCK(k);
    ASSERT_EQ(Names(m_lib.m_lib_dir_files), (std::vector<std::string>{"y.s1d", "x.s3d", "z.s3d"}));
    EXPECT_EQ(m_lib.m_presets.Count(), 3);

    EXPECT_FALSE(m_lib.IsPresetValid(0));
    EXPECT_TRUE(m_lib.m_presets.IsEmpty(0));
    ASSERT_TRUE(m_lib.IsPresetValid(2));
    const OldLibFile& z = m_lib.m_presets.Get(2);
    EXPECT_TRUE(z.m_is_loaded);
    EXPECT_EQ(z.ShapeTypeIndex(), 2);
    ASSERT_TRUE(m_lib.IsPresetValid(1));
    EXPECT_EQ(m_lib.m_presets.Get(1).ShapeTypeIndex(), 1);
    EXPECT_FALSE(m_lib.IsPresetValid(3));
    EXPECT_FALSE(m_lib.IsPresetValid(-1));
}

// Every kind of payload is read from the nested file's own path.
TEST_F(Service, EveryKindLoadsANestedFile)
{
    DynamicArray<Vec3<double>> line;
    line.AddItemToArray(Vec3<double>(0, 0, 0), 4);
    line.AddItemToArray(Vec3<double>(1, 0, 0), 4);
    line.AddItemToArray(Vec3<double>(1, 1, 0), 4);
    Shape1D s1d(nullptr, 0);
    s1d.shape_curs.AddCurFromPntArray(line, false, -1, 1);
    Shape2D s2d(nullptr, 1);
    s2d.shape_curs.AddCurFromPntArray(line, true, -1, 1);
    ShinglesPreset psr(10);
    psr.Reset();
    const struct {
        int type;
        const char* folder;
        OldLibFile* payload;
        const char* file;
    } cases[] = {{0, "/ShapeLib1D", &s1d, "n.s1d"}, {1, "/ShapeLib2D", &s2d, "n.s2d"}, {10, "/ShingleRoof", &psr, "n.psr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string nested = m_root + c.folder + "/a/b";
        std::filesystem::create_directories(nested);
        ASSERT_TRUE(c.payload->SaveFile((nested + "/" + c.file).c_str()));
        m_rows[1].lib_type = c.type;
        m_rows[1].dir_index = 0;
        m_lib.SetLibType_LOCK(1, true);
        ASSERT_STREQ(m_lib.m_lib_dirs.Get(0).name, "a");
        ASSERT_TRUE(m_lib.IsPresetValid(0));
        EXPECT_TRUE(m_lib.m_presets.Get(0).m_is_loaded);
        EXPECT_EQ(m_lib.m_presets.Get(0).m_lib_type, c.type);
    }
}

// Each folder is followed by its own sub-folders, with its full path; a
// folder or file whose path does not fit a record is left out.
TEST_F(Service, FoldersListAtEveryDepth)
{
    Folder3D("a/b");
    const std::string deep(250, 'd');
    Folder3D("a/" + deep);
    PutFile(Folder3D("a") + "/" + std::string(240, 'f') + ".s3d", "");
    PutShape3D(Folder3D("a") + "/s.s3d", 0);
    m_lib.SetLibType_LOCK(0, true);
    ASSERT_EQ(Names(m_lib.m_lib_dirs), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::string(m_lib.m_lib_dirs.Get(1).path), m_root + "/ShapeLib3D/a/b");
    EXPECT_EQ(Names(m_lib.m_lib_dir_files), (std::vector<std::string>{"s.s3d"}));
}

TEST_F(Service, AFolderIndexOutsideTheFoldersBecomesTheFirst)
{
    for (const char* d : {"a", "b", "c"})
        PutShape3D(Folder3D(d) + "/s.s3d", 0);
    m_rows[0].dir_index = 7;
    m_lib.SetLibType_LOCK(0, true);
    EXPECT_EQ(m_rows[0].dir_index, 0);
    EXPECT_EQ(m_lib.m_lib_dir_files.Count(), 1);

    m_lib.SetDirIndex_LOCK(3);
    m_lib.SetDirIndex_LOCK(-1);
    EXPECT_EQ(m_rows[0].dir_index, 0);
    m_lib.SetDirIndex_LOCK(2);
    EXPECT_EQ(m_rows[0].dir_index, 2);
}

TEST_F(Service, FindShapeChoosesTheRowFolderAndFile)
{
    PutShape3D(Folder3D("a") + "/p.s3d", 0);
    PutShape3D(Folder3D("b") + "/q.s3d", 0);
    PutShape3D(Folder3D("b") + "/r.s3d", 0);
    m_lib.SetLibType_LOCK(1, true);

    EXPECT_EQ(m_lib.FindShape_LOCK(2, "b", "r.s3d"), 0);
    EXPECT_EQ(m_lib.m_row, &m_rows[0]);
    EXPECT_STREQ(m_lib.m_lib_dirs.Get(m_rows[0].dir_index).name, "b");
    EXPECT_STREQ(m_lib.m_lib_dir_files.Get(m_rows[0].file_index).name, "r.s3d");
    EXPECT_EQ(m_lib.m_presets.Count(), m_lib.m_lib_dir_files.Count());

    EXPECT_EQ(m_lib.FindShape_LOCK(2, "b", ""), -1);
    EXPECT_EQ(m_lib.FindShape_LOCK(2, "b", "none.s3d"), -1);
    EXPECT_EQ(m_lib.FindShape_LOCK(5, "b", "q.s3d"), -1);
}

// Names from a stored preset that would leave the folder change nothing.
TEST_F(Service, FindShapeRefusesNamesThatLeaveTheFolder)
{
    PutShape3D(Folder3D("a") + "/p.s3d", 0);
    m_lib.SetLibType_LOCK(1, true);
    const struct {
        const char* folder;
        const char* file;
    } cases[] = {{"..", "p.s3d"}, {".", "p.s3d"}, {"a/..", "p.s3d"}, {"a", "../a/p.s3d"}, {"a", ".."}, {nullptr, "p.s3d"}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_lib.FindShape_LOCK(2, c.folder, c.file), -1) << (c.folder ? c.folder : "null") << " " << c.file;
        EXPECT_EQ(m_lib.m_row, &m_rows[1]);
    }
}

// The square from 0.1 to 0.9 and the box and pyramid in document units;
// no file records.
TEST_F(Service, PrimitiveRowsHoldOneBuiltPayload)
{
    MasterScale scale(100);
    m_lib.SetLibType_LOCK(2, true);
    ASSERT_EQ(m_lib.m_presets.Count(), 1);
    EXPECT_EQ(m_lib.m_lib_dir_files.Count(), 0);
    EXPECT_EQ(m_lib.m_lib_dirs.Count(), 0);
    EXPECT_FALSE(m_lib.IsPresetValid(0));
    const Shape2D* square = static_cast<const Shape2D*>(&m_lib.m_presets.Get(0));
    EXPECT_EQ(square->m_lib_type, 1);
    ASSERT_EQ(square->shape_curs.m_curs.Count(), 1);
    EXPECT_EQ(square->shape_curs.m_curs.Get(0).SegCount(), 4);
    const double corners[5][2] = {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}, {0.1, 0.1}};
    ASSERT_EQ(square->shape_curs.Pnts().Count(), 5);
    for (int i = 0; i < 5; i++) {
        const Vec3<double>& p = square->shape_curs.Pnts().PntsArray().Get(i).m_pos;
        EXPECT_DOUBLE_EQ(p.x, corners[i][0] / 100) << i;
        EXPECT_DOUBLE_EQ(p.y, corners[i][1] / 100) << i;
        EXPECT_EQ(p.z, 0) << i;
    }

    for (int primitive : {2, 3}) {
        m_rows[2].primitive = primitive;
        m_lib.SetLibType_LOCK(2, true);
        ASSERT_EQ(m_lib.m_presets.Count(), 1) << primitive;
        Shape3D* box = m_lib.m_presets.GetM(0).AsShape3D();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_lib_type, 2);
        EXPECT_GT(box->m_polys.m_pols.Count(), 0);
        for (int i = 0; i < box->m_polys.m_pnts.Count(); i++) {
            const Vec3<double>& p = box->m_polys.m_pnts.PntsArray().Get(i).m_pos;
            EXPECT_NEAR(p.x, 0.5, 0.005 + 1e-12);
            EXPECT_NEAR(p.y, 0.5, 0.005 + 1e-12);
            EXPECT_GE(p.z, 0);
            EXPECT_LE(p.z, 0.01 + 1e-12);
        }
    }
    m_rows[2].primitive = -1;
    m_lib.SetLibType_LOCK(2, true);
    EXPECT_EQ(m_lib.m_presets.Count(), 0);
}

// With a filter every file is loaded; a file whose payload has another shape
// type goes with its slot, one that has no payload stays.
TEST_F(Service, TheSubTypeFilterKeepsOnlyTheChosenShapeTypes)
{
    PutShape3D(Folder3D("a") + "/p.s3d", 1);
    PutShape3D(Folder3D("a") + "/q.s3d", 2);
    PutShape3D(Folder3D("a") + "/r.s3d", 1);
    PutFile(Folder3D("a") + "/t.s1d", "");
    m_lib.m_sub_types.AddItemToArray(2, 1);
    m_lib.SetLibType_LOCK(0, true);
    ASSERT_EQ(Names(m_lib.m_lib_dir_files), (std::vector<std::string>{"t.s1d", "q.s3d"}));
    ASSERT_EQ(m_lib.m_presets.Count(), 2);
    EXPECT_TRUE(m_lib.m_presets.IsEmpty(0));
    EXPECT_EQ(m_lib.m_presets.Get(1).ShapeTypeIndex(), 2);
}

// A type folder that cannot be made, or whose path does not fit a record:
// the two messages and the folder choice (cancelled here), lists unchanged.
TEST_F(Service, AFolderThatCannotBeMadeKeepsTheListsAndTellsTheUser)
{
    PutShape3D(Folder3D("a") + "/p.s3d", 0);
    m_lib.SetLibType_LOCK(0, true);
    ASSERT_EQ(m_lib.m_lib_dirs.Count(), 1);

    const std::string long_root = m_root + "/" + std::string(260, 'x');
    PutFile(m_root + "/file", "");
    const std::string file_root = m_root + "/file";
    for (const std::string* root : {&long_root, &file_root}) {
        m_lib.m_preset_path = root->c_str();
        const std::size_t mark = orbak_testing::H().Calls().size();
        m_lib.RefreshLibDir_LOCK();
        EXPECT_EQ(m_lib.m_lib_dirs.Count(), 1);
        int messages = 0;
        for (const std::string& call : orbak_testing::CallsSince(mark))
            messages += call.rfind("MessageDialog(", 0) == 0;
        EXPECT_EQ(messages, 2);
    }
}

TEST(BShapeLibraryTags, BlockAndDefaults)
{
    orbak_testing::Module();
    BShapeLibrary lib;
    const char* names[] = {"DirIndex", "FileIndex", "FileNames", "DirNames", "ExLibType"};
    ASSERT_EQ(lib.Tags().Count(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(lib.Tags().Get(i).Name().String(), names[i]);
    lib.DirIndexDirt().m_value = 4;
    lib.DirNamesDirt().m_value.AddNew(1);
    lib.SetDefault();
    EXPECT_EQ(lib.DirIndex().m_value, 0);
    EXPECT_EQ(lib.DirNames().m_value.Count(), 0);
    EXPECT_FALSE(lib.IsExLibType());
}

} // namespace BShapeLibrary_test
