#include "Scene/Modules/Lib/Presets/PFile.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/SeedWriters.h"

namespace PFile_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// Two references and a null entry between them.
void Fill(PFileContCell& list)
{
    Container<PFile> files;
    files.m_array = MoveItemToCont(files.m_array, files.m_count, files.m_count_mem, new PFile("d", "a.s3d", 7), 4);
    files.m_array = MoveItemToCont<PFile>(files.m_array, files.m_count, files.m_count_mem, nullptr, 4);
    files.m_array = MoveItemToCont(files.m_array, files.m_count, files.m_count_mem, new PFile(nullptr, "b.s3d"), 4);
    list.Replace(files);
    files.DeleteItems();
}

} // namespace

TEST(PFileContCell, IsRegisteredAndStreamsPresenceAndTaglessRecords)
{
    orbak_testing::Module();
    std::unique_ptr<Cell> made = orbak_testing::ExpectRegisteredClass(0x3b9faba052b1ba90, "PFileContCell", 0x002531b29ce02fc7);
    PFileContCell list;
    Fill(list);
    ASSERT_EQ(list.m_files.Count(), 3);
    EXPECT_EQ(list.m_files.GetP(1), nullptr);
    EXPECT_EQ(list.m_files.Get(2).m_lib_type, -1);
    EXPECT_STREQ(list.m_files.Get(2).m_dir_name.String(), "");
    // The count, then a presence byte and a tagless record (no names).
    const Bytes bytes = Exported(list);
    EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    PFileContCell back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    ASSERT_EQ(back.m_files.Count(), 3);
    EXPECT_EQ(back.m_files.GetP(1), nullptr);
    EXPECT_EQ(back.m_files.Get(0).m_lib_type, -1);

    // Refused: every cut, a negative count, one above the bytes left; the
    // list stays as it was.
    std::vector<Bytes> refused = orbak_testing::EveryCut(bytes);
    refused.push_back(Bytes{0xff, 0xff, 0xff, 0xff});
    refused.push_back(Bytes{9, 0, 0, 0, 0, 0});
    for (const Bytes& b : refused) {
        ASSERT_FALSE(ImportFrom(list, b)) << b.size();
        ASSERT_EQ(list.m_files.Count(), 3);
        ASSERT_STREQ(list.m_files.Get(0).m_file_name.String(), "a.s3d");
    }
}

TEST(PFileContCell, CopiesComparesAndTakesMessagesOfItsClass)
{
    orbak_testing::Module();
    PFileContCell a;
    Fill(a);
    PFileContCell b;
    b.Copy(a);
    ASSERT_EQ(b.m_files.Count(), 3);
    EXPECT_NE(&b.m_files.Get(0), &a.m_files.Get(0));
    EXPECT_STREQ(b.m_files.Get(0).m_file_name.String(), "a.s3d");
    EXPECT_EQ(b.m_files.GetP(1), nullptr);

    PFileContCell c;
    PFileContCell d;
    Container<PFile> files;
    files.m_array = MoveItemToCont(files.m_array, files.m_count, files.m_count_mem, new PFile("d", "a.s3d", 7), 1);
    c.Replace(files);
    d.Processing(c);
    const Cell& held = c;
    EXPECT_TRUE(d == held);
    d.m_files.GetM(0).m_lib_type = 2;
    EXPECT_FALSE(d == held);
    d.Processing(IntCell());
    EXPECT_EQ(d.m_files.Get(0).m_lib_type, 2);
    files.DeleteItems();
}

ORBAK_SEED_WRITER(PFileContCellStreams)
{
    PFileContCell mixed;
    Fill(mixed);
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("PFileContCell").c_str(),
                              {{"empty", Exported(PFileContCell())}, {"mixed", Exported(mixed)}});
}

} // namespace PFile_test
