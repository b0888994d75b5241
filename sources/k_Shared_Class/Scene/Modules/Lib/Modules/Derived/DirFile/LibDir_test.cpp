#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/RegisterSceneCells.h"
#include "system/WDIR.h"
#include "testing/CellTesting.h"
#include "testing/LibFolderTesting.h"

namespace LibDir_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

using orbak_testing::SetNames;

// A payload whose shape type index is the file name's first digit.
class StubShape : public OldLibFile {
public:
    explicit StubShape(int type_index) : OldLibFile(2), m_type_index(type_index) {}
    bool LoadFile(const char*, const char*, const char*) override { return false; }
    bool ReadText(TextFile&) override { return false; }
    bool SaveFile(const char*) override { return false; }
    bool HasData() const override { return false; }
    const char* FileExt() const override { return ".s3d"; }
    int ShapeTypeIndex() const override { return m_type_index; }

private:
    int m_type_index;
};

// Counts its loads; its shape's type index is the digit its name starts
// with, or -1.
class StubFile : public LibItem {
public:
    StubFile(std::int32_t lib_type, const char* name) : LibItem(lib_type, name) {}
    OldLibFile* ShapeP() const override { return m_shape.get(); }
    OldLibFile* LoadShape(const char*, const char*, const char*) override
    {
        s_loads++;
        if (!m_shape) {
            const char c = Name().String()[0];
            m_shape = std::make_unique<StubShape>(c >= '0' && c <= '9' ? c - '0' : -1);
        }
        return m_shape.get();
    }

    static inline int s_loads = 0;

private:
    std::unique_ptr<StubShape> m_shape;
};

LibItem* MakeStubFile(std::int32_t lib_type, const char* name)
{
    return new StubFile(lib_type, name);
}

template <class Record>
Container<Record> Records(const std::vector<std::string>& names)
{
    Container<Record> records;
    for (const std::string& name : names) {
        Record* record = new Record();
        std::snprintf(record->path, sizeof(record->path), "/lib/%s", name.c_str());
        std::snprintf(record->name, sizeof(record->name), "%s", name.c_str());
        records.m_array = MoveItemToCont(records.m_array, records.m_count, records.m_count_mem, record, 4);
    }
    return records;
}

template <class Item>
std::vector<std::string> Names(const Container<Item>& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); i++)
        names.emplace_back(list.Get(i).Name().String());
    return names;
}

class LibDirFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibDir::SetFileMaker(MakeStubFile);
        StubFile::s_loads = 0;
    }
    void TearDown() override { LibDir::SetFileMaker(nullptr); }

    LibDir m_dir{2, "Chairs"};
};

} // namespace

TEST(LibDir, SyncKeepsTheItemsStillListedDropsTheGoneAndInsertsTheNew)
{
    const struct {
        std::vector<std::string> before, records;
    } cases[] = {
        {{"a", "c", "d"}, {"a", "b", "d"}},
        {{"a", "b"}, {}},
        {{}, {"a", "b"}},
        {{"b"}, {"a", "c"}},
        {{"a", "b", "c"}, {"c"}},
    };
    for (const auto& c : cases) {
        LibDir lib(4, "/ShapeLibDoor");
        lib.SyncDirs(Records<WDIR>(c.before));
        std::vector<const LibDir*> kept;
        for (int i = 0; i < lib.m_dirs.Count(); i++)
            kept.push_back(lib.m_dirs.GetP(i));
        lib.SyncDirs(Records<WDIR>(c.records));
        ASSERT_EQ(Names(lib.m_dirs), c.records);
        for (int i = 0; i < lib.m_dirs.Count(); i++) {
            EXPECT_EQ(lib.m_dirs.Get(i).LType(), 4);
            for (std::size_t k = 0; k < c.before.size(); k++) {
                if (c.before[k] == c.records[static_cast<std::size_t>(i)]) {
                    EXPECT_EQ(lib.m_dirs.GetP(i), kept[k]) << c.before[k];
                }
            }
        }
    }
}

TEST(LibDir, WithoutAMakerFilesArePlainItemsThatLoadNothing)
{
    LibDir dir(2, "Chairs");
    dir.SyncFiles(Records<WFILE>({"a.s3d"}));
    ASSERT_EQ(dir.m_files.Count(), 1);
    EXPECT_EQ(dir.m_files.Get(0).CellSKey(), CellKey::LibItem);
    EXPECT_EQ(dir.m_files.GetM(0).LoadShape("/lib", "Chairs", "a.s3d"), nullptr);
    EXPECT_EQ(dir.m_files.Get(0).ShapeP(), nullptr);
}

TEST(LibDir, PointDirAndPointFileFindExactNames)
{
    LibDir lib(2, "/ShapeLib3D");
    lib.SyncDirs(Records<WDIR>({"A", "a", "b"}));
    LibOpt opt;
    SetNames(opt, 2, "a", "");
    ASSERT_TRUE(lib.PointDir(opt));
    EXPECT_EQ(opt.m_dir_index, 1);
    EXPECT_EQ(opt.m_dir.ObjP(), lib.m_dirs.GetP(1));
    // Not found: the position goes, the link stays.
    opt.DirM().m_value.SetString("a ");
    EXPECT_FALSE(lib.PointDir(opt));
    EXPECT_EQ(opt.m_dir_index, -1);
    EXPECT_EQ(opt.m_dir.ObjP(), lib.m_dirs.GetP(1));

    LibDir& dir = lib.m_dirs.GetM(1);
    dir.SyncFiles(Records<WFILE>({"x.s3d", "y.s3d"}));
    opt.FileM().m_value.SetString("y.s3d");
    ASSERT_TRUE(dir.PointFile(opt));
    EXPECT_EQ(opt.m_file_index, 1);
    EXPECT_EQ(opt.m_file.ObjP(), dir.m_files.GetP(1));
    opt.FileM().m_value.SetString("Y.s3d");
    EXPECT_FALSE(dir.PointFile(opt));
    EXPECT_EQ(opt.m_file_index, -1);
    EXPECT_FALSE(opt.m_file.IsObj());
}

TEST_F(LibDirFiles, PointFileBySubTypeChoosesAmongTheLoadedShapesOfTheSubTypes)
{
    // Type index from the first digit: 2x.s3d is 2, 1y.s3d 1, n.s3d -1.
    const struct {
        int sub_type, sub_type2;
        const char* file;
        bool load;
        bool found;
        const char* chosen;
        int index;
    } cases[] = {
        {1, -1, "2x.s3d", true, true, "1y.s3d", 0},
        {2, 1, "2x.s3d", true, true, "2x.s3d", 1},
        {-1, 2, "gone", true, true, "2x.s3d", 1},
        {3, -1, "2x.s3d", true, false, "2x.s3d", -1},
        {1, -1, "1y.s3d", false, false, "1y.s3d", -1},
        {-1, -1, "n.s3d", false, true, "n.s3d", 2},
        {-1, -1, "gone", false, true, "1y.s3d", 0},
    };
    for (const auto& c : cases) {
        LibDir dir(2, "Chairs");
        dir.SyncFiles(Records<WFILE>({"1y.s3d", "2x.s3d", "n.s3d"}));
        LibOpt opt;
        SetNames(opt, 2, "Chairs", c.file);
        if (c.load)
            dir.LoadShapes("/lib", opt);
        EXPECT_EQ(dir.PointFileBySubType(opt, c.sub_type, c.sub_type2), c.found) << c.sub_type << c.file;
        EXPECT_STREQ(opt.File().m_value.String(), c.chosen) << c.sub_type << c.file;
        EXPECT_EQ(opt.m_file_index, c.index) << c.sub_type << c.file;
        EXPECT_EQ(opt.m_file.IsObj(), c.found);
    }
    LibDir empty(2, "Empty");
    LibOpt opt;
    SetNames(opt, 2, "Empty", "a.s3d");
    EXPECT_FALSE(empty.PointFileBySubType(opt, -1, -1));
    EXPECT_EQ(opt.m_file_index, -1);
}

TEST_F(LibDirFiles, LoadShapesLoadsOnlyTheFilesWithoutAShape)
{
    m_dir.SyncFiles(Records<WFILE>({"a.s3d", "b.s3d"}));
    LibOpt opt;
    SetNames(opt, 2, "Chairs", "");
    m_dir.m_files.GetM(0).LoadShape("/lib", "Chairs", "a.s3d");
    m_dir.LoadShapes("/lib", opt);
    EXPECT_EQ(StubFile::s_loads, 2);
    m_dir.LoadShapes("/lib", opt);
    EXPECT_EQ(StubFile::s_loads, 2);
    EXPECT_NE(m_dir.m_files.Get(1).ShapeP(), nullptr);
}

} // namespace LibDir_test
