#include "C4D/PlatfC4d/C4dShapeLibrary.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "testing/HostModule.h"
#include "testing/LibFileTesting.h"
#include "testing/TempDir.h"

namespace C4dShapeLibrary_test {

namespace {

using orbak_testing::PutFile;

std::vector<std::string> Texts(const StringContCell& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); i++)
        out.emplace_back(list.ItemName(i));
    return out;
}

// The position of the record named name.
template <class R>
int Position(const Container<R>& records, const char* name)
{
    for (int i = 0; i < records.Count(); i++)
        if (std::string(records.Get(i).name) == name)
            return i;
    return -1;
}

// A child whose refresh runs a probe: the service's refresh is then under
// way with its lock held.
class RefreshProbe : public HCell {
public:
    explicit RefreshProbe(std::function<void()> probe) : m_probe(std::move(probe)) {}
    void Refresh() override
    {
        m_probe();
        HCell::Refresh();
    }

private:
    std::function<void()> m_probe;
};

// Rows of 3D shapes (folders a, b, c holding one, two and three files), 1D
// shapes (folder p, one file) and windows (no folders); the chosen row is the
// "DirIndex" of a second library that "ExLibType" follows.
class HostLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = m_dir.Path();
        const char* folders[] = {"a", "b", "c"};
        for (int d = 0; d < 3; d++) {
            const std::string path = m_root + "/ShapeLib3D/" + folders[d];
            std::filesystem::create_directories(path);
            for (int f = 0; f <= d; f++)
                PutFile(path + "/" + std::string(1, static_cast<char>('k' + f)) + ".s3d", "");
        }
        std::filesystem::create_directories(m_root + "/ShapeLib1D/p");
        PutFile(m_root + "/ShapeLib1D/p/q.s1d", "");
        m_lib.reset(static_cast<C4dShapeLibrary*>(Cell::Create(CellKey::BShapeLibrary)));
        m_lib->IniLibrary(nullptr, m_root.c_str(), SSlave<Cell>());
        for (st_LIB_OPTIONS& row : m_rows)
            m_lib->m_rows.AddItemToArray(&row, 4);
    }

    void Choose(int row)
    {
        if (!m_lib->IsExLibType())
            m_lib->ExLibTypeTagM().SetTag(m_choice.DirIndexTagM());
        m_choice.DirIndexDirt().m_value = row;
    }

    std::string ChosenFolder() const { return m_lib->m_lib_dirs.Get(m_lib->DirIndex().m_value).name; }
    std::string ChosenFile() const { return m_lib->m_lib_dir_files.Get(m_lib->FileIndex().m_value).name; }

    // Started before the cells below are made.
    orbak_testing::StartedModule& m_module = orbak_testing::Module();
    orbak_testing::TempDir m_dir;
    std::string m_root;
    st_LIB_OPTIONS m_rows[3] = {{2, -1, 0, 0}, {0, -1, 0, 0}, {3, -1, 0, 0}};
    BShapeLibrary m_choice;
    std::unique_ptr<C4dShapeLibrary> m_lib;
};

} // namespace

TEST_F(HostLibrary, TheServiceKeyMakesTheHostFormAndTheMessageCellHoldsMinusOne)
{
    EXPECT_STREQ(m_lib->CellName(), "BShapeLibrary");
    EXPECT_EQ(m_lib->Tags().Count(), 5);
    std::unique_ptr<Cell> loaded(Cell::Create(CellKey::BShapeLibrary_ShapeLoaded));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(static_cast<IdxCell&>(*loaded).m_value.Is());
    EXPECT_FALSE(static_cast<IdxCell&>(*loaded).m_value.IsErr());
    EXPECT_TRUE(Cell::IsInherited(CellKey::BShapeLibrary_ShapeLoaded, CellKey::IdxCell));

    // Through the cell's own refresh: the host form's alignment runs.
    static_cast<Cell&>(*m_lib).Refresh();
    EXPECT_EQ(m_lib->m_row, &m_rows[0]);
    EXPECT_EQ(Texts(m_lib->DirNames()).size(), 3u);
    EXPECT_EQ(m_lib->FileNames().Count(), ChosenFolder() == "a" ? 1 : ChosenFolder() == "b" ? 2 : 3);
}

// "ExLibType" unbound is row 0; a value outside the rows wraps as the row
// selection does.
TEST_F(HostLibrary, TheChosenRowIsTheValueModuloTheRows)
{
    m_lib->Refresh();
    EXPECT_EQ(m_lib->m_row, &m_rows[0]);
    const struct {
        int value;
        int row;
    } cases[] = {{1, 1}, {4, 1}, {-2, 0}, {5, 2}, {3, 0}};
    for (const auto& c : cases) {
        Choose(c.value);
        m_lib->Refresh();
        EXPECT_EQ(m_lib->m_row, &m_rows[c.row]) << c.value;
    }
}

TEST_F(HostLibrary, WithoutRowsOnlyTheBaseRefreshRuns)
{
    m_lib->m_rows.Reset();
    Choose(7);
    m_lib->Refresh();
    EXPECT_EQ(m_lib->m_row, nullptr);
    EXPECT_EQ(m_lib->DirNames().Count(), 0);
    EXPECT_FALSE(m_lib->IsDirt());
}

TEST_F(HostLibrary, ARememberedFolderTakesItsPlaceModuloTheFolders)
{
    m_rows[0].dir_index = 7;
    m_rows[0].file_index = 5;
    m_lib->Refresh();
    EXPECT_EQ(m_lib->DirIndex().m_value, 1);
    EXPECT_EQ(m_rows[0].dir_index, 1);
    ASSERT_EQ(m_lib->m_lib_dir_files.Count(), ChosenFolder() == "a" ? 1 : ChosenFolder() == "b" ? 2 : 3);
    EXPECT_EQ(m_lib->FileNames().Count(), m_lib->m_lib_dir_files.Count());
    EXPECT_EQ(m_lib->m_presets.Count(), m_lib->m_lib_dir_files.Count());
}

// The rows keep the choice: back on a row, its folder and file return.
TEST_F(HostLibrary, SwitchingAwayAndBackRestoresTheFolderAndFile)
{
    m_lib->Refresh();
    m_lib->DirIndexDirt().m_value = Position(m_lib->m_lib_dirs, "c");
    m_lib->Refresh();
    ASSERT_EQ(ChosenFolder(), "c");
    const int m = Position(m_lib->m_lib_dir_files, "m.s3d");
    m_lib->FileIndexDirt().m_value = m;
    m_lib->Refresh();
    EXPECT_EQ(ChosenFile(), "m.s3d");
    EXPECT_EQ(m_rows[0].file_index, m);

    Choose(1);
    m_lib->Refresh();
    EXPECT_EQ(ChosenFolder(), "p");
    EXPECT_EQ(Texts(m_lib->FileNames()), (std::vector<std::string>{"q.s1d"}));

    Choose(0);
    m_lib->Refresh();
    EXPECT_EQ(ChosenFolder(), "c");
    EXPECT_EQ(ChosenFile(), "m.s3d");
    EXPECT_EQ(m_lib->FileNames().ItemName(m), std::string("m.s3d"));
}

// Nothing changed and lists of the right size: the names stay as they are,
// even for a file renamed on disk.
TEST_F(HostLibrary, AnUnchangedSelectionLeavesTheNameListsUnmarked)
{
    m_lib->Refresh();
    const std::vector<std::string> files = Texts(m_lib->FileNames());
    std::filesystem::rename(std::string(m_lib->m_lib_dir_files.Get(0).path), m_lib->m_lib_dirs.Get(0).path + std::string("/z.s3d"));
    m_lib->Refresh();
    EXPECT_FALSE(m_lib->FileNamesTag().IsDirt());
    EXPECT_FALSE(m_lib->DirNamesTag().IsDirt());
    EXPECT_EQ(Texts(m_lib->FileNames()), files);

    // A list of the wrong size is rebuilt.
    m_lib->DirNamesDirt().m_value.DeleteItems();
    m_lib->Refresh();
    EXPECT_EQ(m_lib->DirNames().Count(), 3);
}

TEST_F(HostLibrary, ATypeWithoutFoldersMarksTheIndexesAndEmptiesTheNames)
{
    m_lib->Refresh();
    m_lib->DirIndexDirt().m_value = 2;
    m_lib->Refresh();
    Choose(2);
    m_lib->Refresh();
    EXPECT_EQ(m_lib->m_row, &m_rows[2]);
    EXPECT_EQ(m_lib->DirIndex().m_value, 2);
    EXPECT_EQ(m_lib->DirNames().Count(), 0);
    EXPECT_EQ(m_lib->FileNames().Count(), 0);
}

// A folder chosen through the tag outside the list, or one without files,
// names no record to look up.
TEST_F(HostLibrary, AnIndexNamingNoRecordIsNotLookedUp)
{
    std::filesystem::create_directories(m_root + "/ShapeLib3D/d");
    m_lib->Refresh();
    for (int value : {9, -1}) {
        m_lib->DirIndexDirt().m_value = value;
        m_lib->Refresh();
        EXPECT_EQ(m_lib->DirNames().Count(), 4) << value;
        EXPECT_EQ(m_lib->m_presets.Count(), m_lib->m_lib_dir_files.Count()) << value;
    }
    m_lib->DirIndexDirt().m_value = Position(m_lib->m_lib_dirs, "d");
    m_lib->FileIndexDirt().m_value = -3;
    m_lib->Refresh();
    EXPECT_EQ(m_lib->m_lib_dir_files.Count(), 0);
    EXPECT_EQ(m_lib->FileNames().Count(), 0);
}

// A second thread's folder choice waits for the refresh: while it runs, the
// row and the lists are the refresh's.
TEST_F(HostLibrary, ASecondThreadsFolderChoiceWaitsForTheRefresh)
{
    m_lib->Refresh();
    const int before = m_rows[0].dir_index;
    const int other = (before + 1) % 3;
    std::atomic<bool> done{false};
    std::thread second;
    bool done_inside = true;
    int row_inside = -1;
    bool in_step_inside = false;
    m_lib->ConnectChild(new RefreshProbe([&] {
                            second = std::thread([&] {
                                m_lib->SetDirIndex_LOCK(other);
                                done = true;
                            });
                            std::this_thread::sleep_for(std::chrono::milliseconds(100));
                            done_inside = done;
                            row_inside = m_rows[0].dir_index;
                            in_step_inside = m_lib->FileNames().Count() == m_lib->m_lib_dir_files.Count() &&
                                             m_lib->m_presets.Count() == m_lib->m_lib_dir_files.Count();
                        }),
                        1);
    m_lib->Refresh();
    second.join();
    EXPECT_FALSE(done_inside);
    EXPECT_EQ(row_inside, before);
    EXPECT_TRUE(in_step_inside);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_rows[0].dir_index, other);
}

} // namespace C4dShapeLibrary_test
